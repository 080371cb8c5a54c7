#pragma once
// The spinning camera rig of the menus: from the frame after its first, every frame, it holds its
// object at the world position (0, speed, 0) and spins it about the vertical axis at `speed`
// radians per second through its rigid body.
//
// One `switcher` routine does the work, started from the per-frame hook when none is running:
// a routine started every frame (each repeating every 2 s) would add one routine per frame without
// bound, while one routine that applies both values every frame shows the same motion.

#include "engine/world/world.h"

namespace skylance {

class Cameramover : public sky::Component {
  SKY_COMPONENT(Cameramover)
 public:
  float speed = 0.0f;            // the height in units and the spin in radians per second
  sky::Ref<sky::Object> camera;  // authored with the rig; not read

  void reflect(sky::Fields& f) override {
    f("speed", speed);
    f("camera", camera);
  }
  void on_frame() override;
  // Routines end with deactivation, and a copy starts with none: whenever the object becomes
  // active, the next frame starts a fresh one.
  void on_enable() override { switcher_running_ = false; }

  // How many `switcher` routines this rig has started: one per activation.
  int switchers_started() const { return switchers_started_; }

 private:
  sky::Routine switcher();
  void apply();

  bool switcher_running_ = false;
  int switchers_started_ = 0;
  bool warned_no_body_ = false;
};

}  // namespace skylance
