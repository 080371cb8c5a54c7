#include "game/enemies/MainBoss.h"

#include "engine/math/math.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

namespace {
constexpr float kFallSpeedUp = 10.0f;                    // added to the roll's Speed every frame
constexpr glm::vec3 kFallVelocity{5.0f, -5.0f, -10.0f};  // units per second, world axes
}  // namespace

void MainBoss::reflect(sky::Fields& f) {
  f("Player", Player);
  f("Parts", Parts);
  f("LookAtSpeed", LookAtSpeed);
  f("TotalParts", TotalParts);
}

// Counted as soon as the boss is made: the mission ender reads TotalParts in the physics steps
// between the arrival and the boss's first frame, where a count still at 0 would end the mission.
void MainBoss::on_create() {
  TotalParts = static_cast<int>(Parts.size());
}

void MainBoss::on_start() {
  if (MainBossMovement* movement = world().find_component<MainBossMovement>())
    moveMent = movement->ref_as<MainBossMovement>();
  isAlive = true;
  Player = find_tagged_object(world(), "PlayerPointer");
  rb = object().get_ref<sky::Rigidbody>();
  if (rb) rb->use_gravity = false;
  TotalParts = static_cast<int>(Parts.size());
}

void MainBoss::on_frame() {
  CountParts();
  if (TotalParts <= 0) DestroyedMovement();
  lookAtPlayer();
}

void MainBoss::CountParts() {
  // A boss authored without parts has nothing to count; it falls at its first frame.
  if (Parts.empty()) return;
  if (Parts[static_cast<size_t>(index)]) return;
  --TotalParts;
  index = (index + 1) % static_cast<int>(Parts.size());
}

void MainBoss::DestroyedMovement() {
  const float dt = time().delta;
  Speed += kFallSpeedUp;
  RotationSpeed = Speed * dt;
  AngulerVelocity = {0.0f, 0.0f, Speed * dt};
  if (rb) {
    rb->velocity = kFallVelocity;
    rb->use_gravity = true;
  }
  // A roll about its own forward axis, after its current rotation.
  object().rotate(AngulerVelocity * dt);
  isAlive = false;
  if (moveMent) moveMent->isAlive = false;
}

void MainBoss::lookAtPlayer() {
  if (!isAlive || !Player) return;
  sky::Object& self = object();
  const glm::quat look = sky::look_rotation(Player->position() - self.position());
  self.set_rotation(sky::slerp(self.rotation(), look, LookAtSpeed * time().delta));
}

}  // namespace skylance
