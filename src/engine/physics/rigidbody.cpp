/*
 * Enters the body in its world's Physics on enabling and takes it out on disabling; position is
 * read from and written to the object.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/object_world.h"
#include "engine/physics/physics.h"

namespace sky {

void Rigidbody::on_enable() {
  object_world().part<Physics>().add(*this);
}
void Rigidbody::on_disable() {
  object_world().part<Physics>().remove(*this);
}
glm::vec3 Rigidbody::position() const {
  return object().position();
}
void Rigidbody::set_position(glm::vec3 p) {
  object().set_position(p);
}

}  // namespace sky
