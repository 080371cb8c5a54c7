#pragma once
// A short-lived object (a wreck, a flash) that leaves a copy of `Hits` where it started and is
// destroyed `lifetime` seconds of game time later. A lifetime of 0 still leaves the copy: the
// object then goes at the end of its first tick.

#include "engine/world/world.h"

namespace skylance {

class Done_DestroyByTime : public sky::Component {
  SKY_COMPONENT(Done_DestroyByTime)
 public:
  float lifetime = 0.0f;       // seconds of game time
  sky::Ref<sky::Object> Hits;  // template copied at the own position and rotation; none: no copy

  void reflect(sky::Fields& f) override {
    f("lifetime", lifetime);
    f("Hits", Hits);
  }
  void on_start() override;
};

}  // namespace skylance
