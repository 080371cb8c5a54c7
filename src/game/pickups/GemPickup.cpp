/*
 * Banks gems when the ship found at start touches the pickup, then finishes with the cue and
 * effect.
 */
#include "game/pickups/GemPickup.h"

#include "engine/physics/collider.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

void GemPickup::reflect(sky::Fields& f) {
  f("Player", Player);
  f("Gem", Gem);
  f("TotalGems", TotalGems);
  f("Pickupeffect", Pickupeffect);
  f("audioManager", audioManager);
}

void GemPickup::on_start() {
  Player = find_tagged_object(world(), "Player");
  audioManager = find_audio_manager(world());
}

// Collect is asked last, so a touch by any other object returns before reaching it, and nothing is
// paid unless it agrees.
void GemPickup::on_trigger_enter(sky::Collider& other) {
  // An empty Player never matches: a gone ship collects nothing.
  if (!Player || other.object().ref() != Player || !Collect()) return;
  TotalGems = add_to_balance(world().store(), Keys::Gems(), static_cast<float>(Gem));
  Finish(audioManager, "GemPickup", Pickupeffect);
}

}  // namespace skylance
