/*
 * Fires on a countdown that runs only while the inherited search supplies a target; losing the
 * target freezes the remaining time.
 */
#include "game/enemies/tank1.h"

namespace skylance {

namespace {
constexpr float kShotInterval = 2.0f;  // seconds between shots, whatever the content says
}  // namespace

void tank1::reflect(sky::Fields& f) {
  f("target", target);
  f("range", range);
  f("playerTag", playerTag);
  f("SpawnPosition", SpawnPosition);
  f("Tankshot", Tankshot);
  f.op("UpdateTarget", &tank1::UpdateTarget);
  f.op("Shoot", &tank1::Shoot);
  f.need_set("SpawnPosition");
}

void tank1::on_start() {
  start_target_search();
}

void tank1::on_frame() {
  if (!target) return;
  if (fireCountdown <= 0.0f) {
    Shoot();
    // Set before this frame's time comes off: at 0.5 s frames it goes 1.5, 1.0, 0.5, 0, and the
    // fourth frame after fires.
    fireCountdown = kShotInterval;
  }
  fireCountdown -= time().delta;
}

void tank1::Shoot() {
  if (Tankshot && SpawnPosition)
    world().instantiate(*Tankshot, SpawnPosition->position(), SpawnPosition->rotation());
}

}  // namespace skylance
