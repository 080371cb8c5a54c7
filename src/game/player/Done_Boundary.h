#pragma once
// The rectangle of the ground plane to which the simple ship controller holds its position.

#include "engine/core/fields.h"

namespace skylance {

struct Done_Boundary {
  float xMin = 0.0f;
  float xMax = 0.0f;
  float zMin = 0.0f;
  float zMax = 0.0f;

  void reflect(sky::Fields& f) {
    f("xMin", xMin);
    f("xMax", xMax);
    f("zMin", zMin);
    f("zMax", zMax);
  }
};

}  // namespace skylance
