/*
 * Guards collection with a flag that is never cleared. Derived pickups call Collect() before they
 * pay out, then end with Finish() or a bare Remove().
 */
#include "game/pickups/Pickup.h"

namespace skylance {

bool Pickup::Collect() {
  if (collected_) return false;
  collected_ = true;
  return true;
}

void Pickup::Finish(const sky::Ref<AudioManager>& cues, std::string cue,
                    const sky::Ref<sky::Object>& effect) {
  play_cue(cues, std::move(cue));
  // An unset effect is skipped, and the pickup is removed all the same.
  if (effect) world().instantiate(*effect, object().position(), object().rotation());
  Remove();
}

void Pickup::Remove() {
  world().destroy(object());
}

sky::Ref<PlayerController2> find_ship_controller(const sky::World& world) {
  auto* ship = world.find_component<PlayerController2>();
  return ship ? ship->ref_as<PlayerController2>() : sky::Ref<PlayerController2>();
}

}  // namespace skylance
