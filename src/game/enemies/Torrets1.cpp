/*
 * Turns a turret's head to its target and fires volleys on a countdown. on_start begins the target
 * search and stamps the damage on the shot template, which has to happen before the first volley
 * is copied from it. on_frame idles until there is a target, then turns, fires if the countdown
 * has run out and takes off the frame's time.
 */
#include "game/enemies/Torrets1.h"

#include "engine/math/math.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

void Torrets1::reflect(sky::Fields& f) {
  f("target", target);
  f("range", range);
  f("WaitForNextFire", WaitForNextFire);
  f("playerTag", playerTag);
  f("PartToRotate", PartToRotate);
  f("TurnSpeed", TurnSpeed);
  f("SpawnPositions", SpawnPositions);
  f("CannonShot", CannonShot);
  f("EnemyDamagePoint", EnemyDamagePoint);
  f("audioManager", audioManager);
  f("_audiomanagerObject", _audiomanagerObject);
  f.op("UpdateTarget", &Torrets1::UpdateTarget);
  f.op("Shoot", &Torrets1::Shoot);
}

void Torrets1::on_start() {
  start_target_search();
  _audiomanagerObject = find_tagged_object(world(), "AudioManager");
  audioManager = find_tagged<AudioManager>(world(), "AudioManager");
  if (CannonShot) enemyShot = CannonShot->get_ref<EnemyShot>();
  // On the template: every shot copied from now on carries this turret's damage.
  if (enemyShot) enemyShot->ShotDamagePoint = static_cast<float>(EnemyDamagePoint);
}

void Torrets1::on_frame() {
  if (!target) return;
  TurnTowardsTarget();
  // With a wait of 1 s and frames of 0.25 s, the firing frame leaves 0.75 and the fourth frame
  // after it fires again. Overshoot is not carried over, and the countdown stands still without a
  // target.
  if (fireCountDown <= 0.0) {
    Shoot();
    fireCountDown = WaitForNextFire;
  }
  fireCountDown -= static_cast<double>(time().delta);
}

void Torrets1::TurnTowardsTarget() {
  if (!PartToRotate) return;
  // Aimed from the turret's own origin, not from the turning part.
  const glm::quat look = sky::look_rotation(target->position() - object().position());
  // TurnSpeed 2 with a 0.02 s frame gives a blend of 0.04, so the head slows as it nears the aim.
  const glm::quat turned = sky::nlerp(PartToRotate->rotation(), look, TurnSpeed * time().delta);
  // Heading only: the head never pitches or rolls.
  PartToRotate->set_rotation(sky::euler_degrees({0.0f, sky::yaw_degrees(turned), 0.0f}));
}

void Torrets1::Shoot() {
  if (!CannonShot) return;
  for (const sky::Ref<sky::Object>& muzzle : SpawnPositions)
    if (muzzle) world().instantiate(*CannonShot, muzzle->position(), muzzle->rotation());
  play_cue(audioManager, "Rockets");
}

}  // namespace skylance
