/*
 * Turns input axes and a button into motion and shots. Firing is polled each frame against the
 * game clock, while steering, the position limits and the roll are applied in physics steps. Both
 * paths look up the input service anew and do nothing without it.
 */
#include "game/player/PlayerController.h"

#include <algorithm>

#include "engine/math/math.h"
#include "engine/platform/input.h"
#include "engine/platform/missing_service.h"

namespace skylance {

namespace {
sky::Input* input_of(sky::World& world) {
  return sky::find_service_or_warn<sky::Input>(
      world, "PlayerController: no input service; the ship neither moves nor fires");
}
}  // namespace

void PlayerController::reflect(sky::Fields& f) {
  f("speed", speed);
  f("tilt", tilt);
  f("boundary", boundary);
  f("shot", shot);
  f("shotSpawn", shotSpawn);
  f("fireRate", fireRate);
}

void PlayerController::on_start() {
  body_ = object().get_ref<sky::Rigidbody>();
  sound_ = object().get_ref<sky::AudioSource>();
}

void PlayerController::on_frame() {
  const sky::Input* input = input_of(world());
  if (!input) return;
  const double clock = world().time().game_clock;
  if (!input->button("Fire1") || !(clock > nextFire)) return;
  // Counted from this shot's clock: with fireRate 0.25, a shot at 10.0 blocks the next until the
  // clock passes 10.25. The wait and the sound apply even when no shot can be made.
  nextFire = clock + fireRate;
  const sky::Object* templ = shot.get();
  const sky::Object* spawn = shotSpawn.get();
  if (templ && spawn) world().instantiate(*templ, spawn->position(), spawn->rotation());
  if (sound_) sound_->play();
}

void PlayerController::on_physics_step() {
  const sky::Input* input = input_of(world());
  sky::Rigidbody* body = body_.get();
  if (!input || !body) return;
  const glm::vec3 velocity =
      glm::vec3(input->axis("Horizontal"), 0.0f, input->axis("Vertical")) * speed;
  body->velocity = velocity;

  glm::vec3 p = body->position();
  p.x = std::min(std::max(p.x, boundary.xMin), boundary.xMax);
  p.z = std::min(std::max(p.z, boundary.zMin), boundary.zMax);
  p.y = 0.0f;
  body->set_position(p);

  // With tilt 2, moving sideways at 5 rolls the ship to -10 degrees.
  body->object().set_rotation(sky::euler_degrees({0.0f, 0.0f, -tilt * velocity.x}));
}

}  // namespace skylance
