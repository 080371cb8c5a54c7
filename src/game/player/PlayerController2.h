#pragma once
// Flies the player's ship during a mission: steered by the touch pad in physics steps, held inside
// a band whose front and rear edges advance with the level, rolling with its sideways speed. While
// the fire area is held it fires a volley from every gun point at a fixed cadence. It also owns
// the ship's abilities: two kinds of rockets, a speed boost, a fire-rate boost and a shield, each
// boost lasting the ship's ability duration. Stats come from the store with the ship's index.

#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/label.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"
#include "game/core/shown_number.h"
#include "game/player/PlayerHP.h"
#include "game/player/PlayerMP.h"
#include "game/player/SimpleTouchPad.h"
#include "game/player/TouchAreaButton.h"

namespace skylance {

class PlayerController2 : public sky::Component {
  SKY_COMPONENT(PlayerController2)
 public:
  // Class-wide: every ship controller reads the same three. A ship starting a mission clears them.
  static inline bool isSpeedBoosted = false;
  static inline bool isShieldActivated = false;
  static inline bool isFireRateIncrease = false;

  sky::Ref<sky::Object> zmin;  // rear edge marker of the flight band
  sky::Ref<sky::Object> zmax;  // front edge marker of the flight band
  float ZMIN = 0.0f;           // limits of the ship's z, copied from the markers each frame
  float ZMAX = 0.0f;
  float XMAX = 0.0f;
  float XMIN = 0.0f;
  sky::Ref<sky::Rigidbody> rigidbody;
  float speed = 0.0f;            // units per second before boosts
  float tilt = 0.0f;             // roll in degrees per unit per second of sideways speed
  float damagePerShot = 20.0f;   // replaced at start from the store; enemy hulls copy it
  sky::Ref<sky::Object> shot;    // template, tag "PlayerShot"
  sky::Ref<sky::Object> Shield;  // the shell shown while the shield is on
  std::vector<sky::Ref<sky::Object>> shotSpawn;  // gun points, one shot each per volley
  sky::Ref<sky::Object> RocketSpawn;
  float fireRate = 0.0f;              // seconds between volleys
  sky::Ref<SimpleTouchPad> touchPad;  // found by type at start
  sky::Ref<TouchAreaButton> areaButton;
  float index = 0.0f;                 // the ship's catalogue index, a whole number
  float AbilityDuration = 0.0f;       // seconds a boost or shield lasts
  sky::Ref<sky::Object> RocketType1;  // templates of the two rocket kinds
  sky::Ref<sky::Object> RocketType2;
  sky::Ref<sky::Label> RocketType1Text;
  sky::Ref<sky::Label> RocketType2Text;
  sky::Ref<sky::Object> RocketTypeOneIcon;  // rocket buttons, shown while the count is above 0
  sky::Ref<sky::Object> RocketTypeTwoIcon;
  sky::Ref<sky::ParticleEffect> SpeedVFX;
  sky::Ref<sky::ParticleEffect> DoubleFireVFX;

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;
  void on_physics_step() override;

  // Each activation starts its own timed routine; the first routine to end turns the effect off.
  void SpeedBoost();     // uses power
  void FireRateBoost();  // volleys twice as often; uses power
  void ShieldActive();   // no power used
  sky::Routine SpeedBoostOff();
  sky::Routine FireRateBoostOff();
  sky::Routine ShieldDeactive();
  // Shows Shield exactly while isShieldActivated.
  void shield();

  void AddRocketOne(float amount);
  void AddRocketTwo(float amount);
  // One rocket of the kind; the count is not checked (its button is hidden at 0).
  void RocketOneFire();
  void RocketTwoFire();

 private:
  void fire_rocket(const sky::Ref<sky::Object>& rocket, float& count);
  // Whether the guns and rockets may fire: the hull found at start still flies. A ship that
  // started without a hull cannot be lost.
  bool Flying() const;

  float maxSpeed = 0.0f;  // top speed, from the store
  // Game clock before which no volley is fired. Kept as the clock's own type so that a long
  // session does not round the cadence.
  double nextFire = 0.0;
  sky::Ref<AudioManager> audioManager;
  float RocketTypeOneNumber = 0.0f;
  float RocketTypeTwoNumber = 0.0f;
  sky::Ref<PlayerMP> playerMP;
  sky::Ref<PlayerHP> hull_;  // found by type at start
  bool hadHull_ = false;
  ShownNumber rocketOneShown_, rocketTwoShown_;  // the counts' texts, written every frame
};

}  // namespace skylance
