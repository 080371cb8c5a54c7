#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/shapes.h"

namespace sky {

// A trigger volume or a solid on its object. Sizes are in the object's own units and follow its
// scale. Contacts are reported while at least one of the two colliders is a trigger.
class Collider : public Component {
  SKY_COMPONENT_BASE(Collider)
 public:
  glm::vec3 centre{0.0f};  // offset from the object's origin, own axes
  bool is_trigger = true;

  void on_enable() override;
  void on_disable() override;
  // The collider's volume in world space.
  virtual Shape world_shape() const = 0;

 protected:
  void reflect_common(Fields& f) {
    f("centre", centre);
    f("is_trigger", is_trigger);
  }

 private:
  friend class Physics;
  uint32_t physics_place_ = UINT32_MAX;  // place in the physics' enabling order, while enabled
};

class SphereCollider : public Collider {
  SKY_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  void reflect(Fields& f) override {
    reflect_common(f);
    f("radius", radius);
  }
  Shape world_shape() const override;
};

class BoxCollider : public Collider {
  SKY_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};  // full edge lengths
  void reflect(Fields& f) override {
    reflect_common(f);
    f("size", size);
  }
  Shape world_shape() const override;
};

}  // namespace sky
