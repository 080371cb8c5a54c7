#include "game/player/HomingMissilePlayer.h"

#include <array>
#include <string_view>

#include "engine/math/math.h"

namespace skylance {

namespace {
// Enemy kinds in the order a rocket prefers them; within a kind the first one the scene's lookup
// returns (the oldest) is taken.
constexpr std::array<std::string_view, 4> kPreferredTags{"Minidrone", "Helicopter", "Airjet",
                                                         "Enemy"};
}  // namespace

void HomingMissilePlayer::on_start() {
  rb = object().get_ref<sky::Rigidbody>();
  if (!Enemy) {
    for (std::string_view tag : kPreferredTags) {
      if (sky::Object* found = world().find_with_tag(tag)) {
        Enemy = found->ref();
        break;
      }
    }
  }
  if (Enemy) Target = Enemy;
}

void HomingMissilePlayer::on_physics_step() {
  sky::Object& self = object();
  if (rb) rb->velocity = self.forward() * speed;
  if (turnSpeed <= 0.0f || !Target) return;
  const glm::quat wanted = sky::look_rotation(Target->position() - self.position());
  self.set_rotation(sky::rotate_towards(self.rotation(), wanted, turnSpeed));
}

}  // namespace skylance
