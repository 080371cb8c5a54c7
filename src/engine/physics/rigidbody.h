#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace sky {

// Moves its object each physics step by its velocity (world units per second) and spin
// (angular velocity, radians per second about a world axis). No collision response: every contact
// in the game is a trigger.
class Rigidbody : public Component {
  SKY_COMPONENT(Rigidbody)
 public:
  glm::vec3 velocity{0.0f};
  glm::vec3 angular_velocity{0.0f};
  bool use_gravity = false;
  bool is_kinematic = false;  // moved only by its components, never integrated

  void reflect(Fields& f) override {
    f("velocity", velocity);
    f("angular_velocity", angular_velocity);
    f("use_gravity", use_gravity);
    f("is_kinematic", is_kinematic);
  }
  void on_enable() override;
  void on_disable() override;

  glm::vec3 position() const;
  void set_position(glm::vec3 p);

  static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};  // metres per second squared

 private:
  friend class Physics;
  uint32_t physics_place_ = UINT32_MAX;  // place in the physics' enabling order, while enabled
};

}  // namespace sky
