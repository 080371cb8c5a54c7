#include "engine/physics/collider.h"

#include <glm/common.hpp>

#include "engine/core/object_world.h"
#include "engine/physics/physics.h"

namespace sky {

void Collider::on_enable() {
  object_world().part<Physics>().add(*this);
}
void Collider::on_disable() {
  object_world().part<Physics>().remove(*this);
}

namespace {
// The object's placement read once (each read walks the parent chain; a root's is its local
// transform, read in place); a collider on the object's origin, the usual case, needs no
// rotation.
struct Placement {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
  explicit Placement(const Object& o) {
    if (o.parent().get()) {
      position = o.position();
      rotation = o.rotation();
      scale = o.lossy_scale();
    } else {
      position = o.local_position();
      rotation = o.local_rotation();
      scale = o.local_scale();
    }
  }
  glm::vec3 point(glm::vec3 local) const {
    return local == glm::vec3(0.0f) ? position : position + rotation * (scale * local);
  }
};
}  // namespace

Shape SphereCollider::world_shape() const {
  const Placement p(object());
  const glm::vec3 s = glm::abs(p.scale);
  return Sphere{p.point(centre), radius * std::max(s.x, std::max(s.y, s.z))};
}

Shape BoxCollider::world_shape() const {
  const Placement p(object());
  return Box{p.point(centre), p.rotation, 0.5f * size * glm::abs(p.scale)};
}

}  // namespace sky
