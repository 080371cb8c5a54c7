#pragma once
// An authoring marker: an editor draws a green sphere of `radius` at the object so a path's
// points can be seen while a scene is laid out. The running game ignores it.

#include "engine/world/world.h"

namespace skylance {

class Waypoints : public sky::Component {
  SKY_COMPONENT(Waypoints)
 public:
  float radius = 1.0f;  // world units

  void reflect(sky::Fields& f) override { f("radius", radius); }
};

}  // namespace skylance
