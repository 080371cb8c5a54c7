#pragma once
// The shootable parts of the main boss. Each part has its own health and bar, fires bursts from
// its muzzles and, once destroyed, leaves its wreck attached to the boss so that it turns and
// falls with it. Parts give no score and no kill count.
//
// `MainBossParts` and `MainBossMainPart` are twins: they differ only in the name of the
// maximum-health field, so both are `BossPart` with their own field name.
//
// A part's health runs out on one shot and the part is destroyed by the next shot that hits it.
// Destruction happens once: shots that reach it later in the same tick change nothing.

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"
#include "game/enemies/EnemyShot.h"
#include "game/player/PlayerController2.h"

namespace skylance {

class BossPart : public sky::Component {
  SKY_COMPONENT_BASE(BossPart)
 public:
  std::vector<sky::Ref<sky::Object>> SpawnPoints;  // the muzzles
  sky::Ref<sky::Object> Projectile;                // template carrying an EnemyShot
  sky::Ref<sky::Object> DestroyedPart;             // template of the wreck left behind
  sky::Ref<sky::Object> HitParticle;               // template of the effect where a shot hits
  sky::Ref<sky::Slider> HealthBar;                 // shows CurrentHealth ÷ maximum
  float CurrentHealth = 0.0f;                      // starts at the maximum; may go below 0
  float DamagePerShot = 0.0f;                      // stamped on the projectile template
  float Delay = 0.0f;                              // seconds before the first burst and between
  float FireRate = 0.0f;                           // seconds between the shots of one burst
  int projectileCount = 0;                         // shots per burst

  void on_create() override;
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;

  // One shot from every muzzle, in order.
  void Fire();
  // One player shot's hit at HitArea, or the part's destruction when its health has run out.
  void TakeDamage();
  // The cue, the wreck on the boss and the removal of the part; once.
  void _Destroy();

 protected:
  // The twins' fields in the design's order, with the maximum health under its own name.
  void reflect_part(sky::Fields& f, std::string_view healthName, float& maxHealth);
  virtual float max_health() const = 0;

 private:
  sky::Routine Firing();
  void ReadPlayerDamage();

  glm::vec3 HitArea{0.0f};  // where the last player shot hit
  float playerDamage = 0.0f;
  bool playerDamageRead_ = false;  // false until a ship controller was found
  sky::Ref<AudioManager> audioManager;
  sky::Ref<PlayerController2> player;
  sky::Ref<sky::Object> boss;  // the object tagged "Boss", which carries the wrecks
  sky::Ref<EnemyShot> enemyshot;
  bool destroyed_ = false;
};

class MainBossParts : public BossPart {
  SKY_COMPONENT(MainBossParts)
 public:
  float PartHealth = 0.0f;  // maximum health

  void reflect(sky::Fields& f) override { reflect_part(f, "PartHealth", PartHealth); }

 private:
  float max_health() const override { return PartHealth; }
};

class MainBossMainPart : public BossPart {
  SKY_COMPONENT(MainBossMainPart)
 public:
  float MainPartHealth = 0.0f;  // maximum health

  void reflect(sky::Fields& f) override { reflect_part(f, "MainPartHealth", MainPartHealth); }

 private:
  float max_health() const override { return MainPartHealth; }
};

}  // namespace skylance
