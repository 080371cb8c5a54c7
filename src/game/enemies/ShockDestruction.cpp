/*
 * Turns trigger contacts into removals: a contact must pass the tag test and the search of
 * removed_ before the enemy is destroyed and scored.
 */
#include "game/enemies/ShockDestruction.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/fx/camera_shaker.h"
#include "engine/physics/collider.h"
#include "game/core/CameraShakes.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

void ShockDestruction::reflect(sky::Fields& f) {
  f("scoreValue", scoreValue);
}

void ShockDestruction::on_start() {
  gameController = find_game_controller(world());
}

void ShockDestruction::on_trigger_enter(sky::Collider& other) {
  sky::Object& enemy = other.object();
  // The tag is tested first, so removed_ is pruned and searched only on contacts with "Enemy"
  // objects.
  if (enemy.tag() != "Enemy" || AlreadyRemoved(enemy)) return;
  removed_.push_back(enemy.ref());
  world().destroy(enemy);
  // Sound, shake and score are each skipped on their own when their partner is absent; the enemy
  // is removed regardless.
  if (auto* sound = object().get<sky::AudioSource>()) sound->play();
  if (auto* shaker = sky::CameraShaker::instance(world())) kHitShake.on(*shaker);
  if (gameController) gameController->AddScore(static_cast<float>(scoreValue));
}

// Changes removed_ as well as searching it, so don't call it while iterating over that list.
bool ShockDestruction::AlreadyRemoved(const sky::Object& enemy) {
  // Handles of enemies already gone test empty; drop them so the list stays short.
  std::erase_if(removed_, [](const sky::Ref<sky::Object>& r) { return !r; });
  return std::find(removed_.begin(), removed_.end(), enemy.ref()) != removed_.end();
}

}  // namespace skylance
