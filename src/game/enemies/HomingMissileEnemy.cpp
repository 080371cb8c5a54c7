#include "game/enemies/HomingMissileEnemy.h"

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

void HomingMissileEnemy::reflect(sky::Fields& f) {
  f("Target", Target);
  f("speed", speed);
  f("turnSpeed", turnSpeed);
}

void HomingMissileEnemy::on_start() {
  rb = object().get_ref<sky::Rigidbody>();
  Target = find_tagged_object(world(), "Player");
}

void HomingMissileEnemy::on_physics_step() {
  sky::Object& self = object();
  // The heading from before this step's turn: the path lags the nose by one step.
  if (rb) rb->velocity = self.forward() * speed;
  if (!Target) return;
  const glm::quat wanted = sky::look_rotation(Target->position() - self.position());
  // Not scaled by the step length: the limit is per physics step.
  self.set_rotation(sky::rotate_towards(self.rotation(), wanted, turnSpeed));
}

void HomingMissileEnemy::on_trigger_enter(sky::Collider& other) {
  if (other.object().tag() == "Shield") world().destroy(object());
}

}  // namespace skylance
