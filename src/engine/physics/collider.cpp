#include "engine/physics/collider.h"

#include <glm/common.hpp>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace sky {

void Collider::on_enable() {
  world().physics().add(*this);
}
void Collider::on_disable() {
  world().physics().remove(*this);
}

Shape SphereCollider::world_shape() const {
  const Object& o = object();
  const glm::vec3 s = glm::abs(o.lossy_scale());
  return Sphere{o.transform_point(centre), radius * std::max(s.x, std::max(s.y, s.z))};
}

Shape BoxCollider::world_shape() const {
  const Object& o = object();
  return Box{o.transform_point(centre), o.rotation(), 0.5f * size * glm::abs(o.lossy_scale())};
}

}  // namespace sky
