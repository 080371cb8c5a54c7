#pragma once
// The player's hull, on the ship's hull object (tag "Player"). It loads the ship's hull points
// from the store, takes damage from enemy shots (which call TakeDamge) and from enemy bodies that
// ram it, clears the no-damage objective on every hit, offers one continue per mission when the
// hull falls below 0, and destroys the ship when the player dies. The game controller treats the
// ship's disappearance as the mission's failure.
//
// States: alive -> continue question shown (time scale 0) -> alive again (the continue offer
// sets IsAlive and the time scale back) or dying (IsAlive false) -> destroyed in the next frame.
// While the question waits for the player's answer the hull takes no hits: hits that land later
// in the same physics pass must not spend the continue before it was offered.

#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"
#include "game/core/TaskManager.h"

namespace skylance {

class PlayerHP : public sky::Component {
  SKY_COMPONENT(PlayerHP)
 public:
  sky::Ref<sky::Image> HealthBar;         // fill shows currenthealth / PlayerHitPoint
  int index = 0;                          // the ship's catalogue index
  sky::Ref<sky::Object> playerExplosion;  // template, copied where the ship dies
  float PlayerHitPoint = 0.0f;            // full hull, from "PlayerHealth" + index
  float currenthealth = 0.0f;
  sky::Ref<sky::Object> Hit;                // template, copied at the hull on every damage
  sky::Ref<sky::Object> CountinueQuestion;  // the continue prompt; hidden at start
  bool IsAlive = true;                      // false: the ship is destroyed in the next frame

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;
  void on_trigger_enter(sky::Collider& other) override;

  // Damage from an enemy shot (its ShotDamagePoint) or from ramming (20).
  void TakeDamge(float EnemyDamage);

  // Damage a rammed enemy body does to the hull.
  static constexpr float kRamDamage = 20.0f;

  // The continue question is up: the game waits, frozen, for the player's answer.
  bool QuestionOpen() const;
  // The ship is in play: neither dying nor waiting on the continue question. A lost ship fires
  // nothing until a continue brings it back.
  bool Flying() const { return IsAlive && !QuestionOpen(); }
  // Hits the hull has taken this mission (shots and rams), for the runner's report.
  int HitsTaken() const { return hitsTaken_; }

 private:
  void Ram(sky::Object& enemy);
  void DestroyPlayer();
  void Shake();

  int HealthKey = 1;  // continues left this mission
  int hitsTaken_ = 0;
  sky::Ref<skylance::TaskManager> TaskManager;
  sky::Ref<AudioManager> audioManager;
  // The body rammed last; it lives until the end of the tick, and an enemy touching the hull with
  // several colliders rams only once.
  sky::Ref<sky::Object> lastRammed_;
};

}  // namespace skylance
