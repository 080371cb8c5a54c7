#include "game/enemies/EnemyAttack.h"

namespace skylance {

void EnemyAttack::reflect(sky::Fields& f) {
  f("shot", shot);
  f("shotSpawns", shotSpawns);
  f("fireRate", fireRate);
  f("delay", delay);
  f("PlayerExplosion", PlayerExplosion);
  f("EnemyDamagePoint", EnemyDamagePoint);
  f.op("Fire", &EnemyAttack::Fire);
  // A cadence of 0 would fire a volley on every frame; a negative one never sensibly.
  f.need("fireRate",
         [this] { return fireRate > 0.0f ? std::string() : std::string("must be above 0"); });
}

void EnemyAttack::on_start() {
  repeat(delay, fireRate, [this] { Fire(); });
  if (!shot) return;
  // A gun may fire homing missiles, which carry no damage of their own to stamp.
  enemyShot = shot->get_ref<EnemyShot>();
  // Stamped on the template: every copy made from now on carries this enemy's damage.
  if (enemyShot) enemyShot->ShotDamagePoint = static_cast<float>(EnemyDamagePoint);
}

void EnemyAttack::Fire() {
  if (!shot) return;
  for (const sky::Ref<sky::Object>& muzzle : shotSpawns)
    if (muzzle) world().instantiate(*shot, muzzle->position(), muzzle->rotation());
}

}  // namespace skylance
