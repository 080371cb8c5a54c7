#pragma once
// Sets an asteroid tumbling: before the first frame its rigid body gets a random spin of at most
// `tumble` radians per second about a random axis. Without a rigid body it logs a
// warning and leaves the object still.

#include "engine/world/world.h"

namespace skylance {

class Done_RandomRotator : public sky::Component {
  SKY_COMPONENT(Done_RandomRotator)
 public:
  float tumble = 0.0f;  // radians per second at most

  void reflect(sky::Fields& f) override { f("tumble", tumble); }
  void on_start() override;
};

}  // namespace skylance
