#pragma once
// What every pickup shares: it is collected once. The ship's hull may touch it with several
// colliders in one physics pass, and the pickup stays in the scene until the end of the tick, so
// later contacts must not pay again.

#include <string>

#include "engine/world/world.h"
#include "game/core/AudioManager.h"
#include "game/player/PlayerController2.h"

namespace skylance {

class Pickup : public sky::Component {
  SKY_COMPONENT_BASE(Pickup)
 public:
  bool collected() const { return collected_; }

 protected:
  // Claims the pickup: false when it was collected already.
  bool Collect();
  // The collection's show: the cue, a copy of `effect` at the pickup, and its removal.
  void Finish(const sky::Ref<AudioManager>& cues, std::string cue,
              const sky::Ref<sky::Object>& effect);
  void Remove();

 private:
  bool collected_ = false;
};

// The scene's ship controller, found by type; empty once the ship is gone.
sky::Ref<PlayerController2> find_ship_controller(const sky::World& world);

}  // namespace skylance
