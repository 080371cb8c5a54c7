#pragma once
// The hull of a single-body boss. Every ship's shot takes a fixed 50 off it, whatever the ship's
// own damage; every contact that is not a boundary or an enemy scores, a rocket or the ship
// itself included (they do no damage). At 0 or below it puts up the mission-complete panel,
// shakes the camera hard, explodes and leaves a health pickup behind. It dies once: contacts
// arriving before its removal at the end of the tick neither score nor raise a second panel.

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/core/GameController.h"

namespace skylance {

class Boss : public sky::Component {
  SKY_COMPONENT(Boss)
 public:
  sky::Ref<sky::Object> explosion;             // template, copied where the boss dies
  int scoreValue = 0;                          // for every contact not ignored
  float BossHealth = 0.0f;                     // full health
  float currenthealth = 0.0f;                  // set to BossHealth at start
  sky::Ref<sky::Object> Hit;                   // template, copied on every damaging shot
  sky::Ref<sky::Object> PlusHealth;            // health pickup left where the boss dies
  sky::Ref<sky::Object> MissionCompletePanel;  // template, copied at its own placement
  sky::Ref<sky::Image> BossHealthBar;          // fill shows currenthealth / BossHealth

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;

  // One ship's shot of playerdamage; at 0 or below the panel goes up and the boss dies.
  void TakeDamge();
  void killenemy();

  static constexpr float kShotDamage = 50.0f;

 private:
  sky::Ref<GameController> gameController;
  float playerdamage = kShotDamage;
  bool killed_ = false;
};

}  // namespace skylance
