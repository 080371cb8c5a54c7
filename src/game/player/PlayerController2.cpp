#include "game/player/PlayerController2.h"

#include <algorithm>

#include "engine/math/math.h"
#include "game/core/Panels.h"
#include "game/core/PrefKeys.h"
#include "game/player/zmax.h"
#include "game/player/zmin.h"

namespace skylance {

namespace {
constexpr float kSpeedStepUp = 4.0f;    // per physics step while the pad is held
constexpr float kSpeedStepDown = 1.5f;  // per physics step after release
constexpr float kSpeedBoostFactor = 1.5f;
constexpr double kFireRateBoostFactor = 0.5;

// The published z of a band marker, or `fallback` when the marker is missing.
float marker_z(const sky::Ref<sky::Object>& marker, float fallback) {
  const BandMarker* m = marker ? marker->get<BandMarker>() : nullptr;
  return m ? m->currentposition : fallback;
}
}  // namespace

void PlayerController2::reflect(sky::Fields& f) {
  f("zmin", zmin);
  f("zmax", zmax);
  f("ZMIN", ZMIN);
  f("ZMAX", ZMAX);
  f("XMAX", XMAX);
  f("XMIN", XMIN);
  f("rigidbody", rigidbody);
  f("speed", speed);
  f("tilt", tilt);
  f("damagePerShot", damagePerShot);
  f("shot", shot);
  f("Shield", Shield);
  f("shotSpawn", shotSpawn);
  f("RocketSpawn", RocketSpawn);
  f("fireRate", fireRate);
  f("touchPad", touchPad);
  f("areaButton", areaButton);
  f("index", index);
  f("AbilityDuration", AbilityDuration);
  f("RocketType1", RocketType1);
  f("RocketType2", RocketType2);
  f("RocketType1Text", RocketType1Text);
  f("RocketType2Text", RocketType2Text);
  f("RocketTypeOneIcon", RocketTypeOneIcon);
  f("RocketTypeTwoIcon", RocketTypeTwoIcon);
  f("SpeedVFX", SpeedVFX);
  f("DoubleFireVFX", DoubleFireVFX);
  f.op("SpeedBoost", &PlayerController2::SpeedBoost);
  f.op("FireRateBoost", &PlayerController2::FireRateBoost);
  f.op("ShieldActive", &PlayerController2::ShieldActive);
  f.op("shield", &PlayerController2::shield);
  f.op("AddRocketOne", &PlayerController2::AddRocketOne);
  f.op("AddRocketTwo", &PlayerController2::AddRocketTwo);
  f.op("RocketOneFire", &PlayerController2::RocketOneFire);
  f.op("RocketTwoFire", &PlayerController2::RocketTwoFire);
}

void PlayerController2::on_start() {
  // A routine ended by the last mission's scene change never cleared its flag: start clean.
  isSpeedBoosted = false;
  isShieldActivated = false;
  isFireRateIncrease = false;

  if (auto* pad = world().find_component<SimpleTouchPad>())
    touchPad = pad->ref_as<SimpleTouchPad>();
  speed = 0.0f;
  set_shown(Shield, false);

  sky::PrefStore& store = world().store();
  AbilityDuration = read(store, Keys::PlayerAbility(index));

  if (SpeedVFX) SpeedVFX->stop();
  if (DoubleFireVFX) DoubleFireVFX->stop();
  audioManager = find_audio_manager(world());
  if (auto* bar = world().find_component<PlayerMP>()) playerMP = bar->ref_as<PlayerMP>();
  if (auto* hull = world().find_component<PlayerHP>()) hull_ = hull->ref_as<PlayerHP>();
  hadHull_ = static_cast<bool>(hull_);

  play_cue(audioManager, "Theme");  // the mission music

  damagePerShot = read(store, Keys::PlayerDamage(index));
  maxSpeed = read(store, Keys::PlayerSpeed(index));

  // The first physics step comes before the first frame: give it the band as placed.
  ZMIN = marker_z(zmin, ZMIN);
  ZMAX = marker_z(zmax, ZMAX);
}

void PlayerController2::on_frame() {
  // The second kind's count is written only while it has rockets; the first kind's always.
  set_shown(RocketTypeTwoIcon, RocketTypeTwoNumber > 0.0f);
  if (RocketTypeTwoNumber > 0.0f && RocketType2Text)
    rocketTwoShown_.show(*RocketType2Text, RocketTypeTwoNumber);
  if (RocketType1Text) rocketOneShown_.show(*RocketType1Text, RocketTypeOneNumber);
  set_shown(RocketTypeOneIcon, RocketTypeOneNumber > 0.0f);

  shield();

  ZMIN = marker_z(zmin, ZMIN);
  ZMAX = marker_z(zmax, ZMAX);

  const double clock = world().time().game_clock;
  if (clock > nextFire && areaButton && areaButton->CanFire() && Flying()) {
    nextFire = clock + (isFireRateIncrease ? fireRate * kFireRateBoostFactor : fireRate);
    if (const sky::Object* templ = shot.get()) {
      for (const sky::Ref<sky::Object>& gun : shotSpawn)
        if (gun) world().instantiate(*templ, gun->position(), gun->rotation());
    }
    play_cue(audioManager, "PlayerShot");
  }
}

void PlayerController2::on_physics_step() {
  // Pad x is world x, pad y is world z.
  const glm::vec2 d = touchPad ? touchPad->GetDirection() : glm::vec2(0.0f);
  const bool touched = touchPad && touchPad->touched;

  // Whole steps: the speed can end above the top speed by less than one step up, and below 0 by
  // less than one step down (then the ship creeps back against its last heading).
  if (touched && speed < maxSpeed) speed += kSpeedStepUp;
  if (!touched && speed > 0.0f) speed -= kSpeedStepDown;

  sky::Rigidbody* body = rigidbody.get();
  if (!body) return;
  glm::vec3 velocity = glm::vec3(d.x, 0.0f, d.y) * speed;
  if (isSpeedBoosted) velocity *= kSpeedBoostFactor;
  body->velocity = velocity;

  // max then min rather than std::clamp: markers placed the wrong way round must not be undefined.
  glm::vec3 p = body->position();
  p.x = std::min(std::max(p.x, XMIN), XMAX);
  p.z = std::min(std::max(p.z, ZMIN), ZMAX);
  p.y = 0.0f;
  body->set_position(p);

  // Rolls against its sideways motion.
  body->object().set_rotation(sky::euler_degrees({0.0f, 0.0f, -tilt * velocity.x}));
}

// --- boosts and shield -------------------------------------------------------------------------

void PlayerController2::SpeedBoost() {
  isSpeedBoosted = true;
  if (playerMP) playerMP->isUsingPower = true;
  if (SpeedVFX) SpeedVFX->play();
  start_routine(SpeedBoostOff());
}

sky::Routine PlayerController2::SpeedBoostOff() {
  co_await sky::wait_seconds(AbilityDuration);
  if (playerMP) playerMP->isUsingPower = false;
  if (SpeedVFX) SpeedVFX->stop();
  isSpeedBoosted = false;
}

void PlayerController2::FireRateBoost() {
  isFireRateIncrease = true;
  if (playerMP) playerMP->isUsingPower = true;
  if (DoubleFireVFX) DoubleFireVFX->play();
  start_routine(FireRateBoostOff());
}

sky::Routine PlayerController2::FireRateBoostOff() {
  co_await sky::wait_seconds(AbilityDuration);
  if (playerMP) playerMP->isUsingPower = false;
  if (DoubleFireVFX) DoubleFireVFX->stop();
  isFireRateIncrease = false;
}

void PlayerController2::ShieldActive() {
  isShieldActivated = true;
  start_routine(ShieldDeactive());
}

sky::Routine PlayerController2::ShieldDeactive() {
  co_await sky::wait_seconds(AbilityDuration);
  isShieldActivated = false;
}

void PlayerController2::shield() {
  set_shown(Shield, isShieldActivated);
}

// Once the hull is gone, dying or waiting on the continue question, the ship is lost: a finger
// left on the fire area must not keep its guns scoring behind the failure panel.
bool PlayerController2::Flying() const {
  if (!hadHull_) return true;
  const PlayerHP* hull = hull_.get();
  return hull && hull->Flying();
}

// --- rockets -----------------------------------------------------------------------------------

void PlayerController2::AddRocketOne(float amount) {
  RocketTypeOneNumber += amount;
}
void PlayerController2::AddRocketTwo(float amount) {
  RocketTypeTwoNumber += amount;
}
void PlayerController2::RocketOneFire() {
  fire_rocket(RocketType1, RocketTypeOneNumber);
}
void PlayerController2::RocketTwoFire() {
  fire_rocket(RocketType2, RocketTypeTwoNumber);
}

void PlayerController2::fire_rocket(const sky::Ref<sky::Object>& rocket, float& count) {
  if (!Flying()) return;
  play_cue(audioManager, "Rockets");
  const sky::Object* templ = rocket.get();
  const sky::Object* spawn = RocketSpawn.get();
  if (templ && spawn) world().instantiate(*templ, spawn->position(), spawn->rotation());
  count -= 1.0f;
}

}  // namespace skylance
