#pragma once
// A simple ship controller for a keyboard or game pad: the named axes "Horizontal" and "Vertical"
// steer it inside a fixed box, the button "Fire1" fires one gun point and plays the sound source
// on the ship's own object. It shares nothing with the touch controller.

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"
#include "game/player/Done_Boundary.h"

namespace skylance {

class PlayerController : public sky::Component {
  SKY_COMPONENT(PlayerController)
 public:
  float speed = 0.0f;  // units per second at full axis
  float tilt = 0.0f;   // roll in degrees per unit per second of sideways speed
  Done_Boundary boundary;
  sky::Ref<sky::Object> shot;  // template
  sky::Ref<sky::Object> shotSpawn;
  float fireRate = 0.0f;  // seconds between shots

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;
  void on_physics_step() override;

 private:
  double nextFire = 0.0;  // game clock before which no shot is fired
  sky::Ref<sky::Rigidbody> body_;
  sky::Ref<sky::AudioSource> sound_;
};

}  // namespace skylance
