#include "game/pickups/MPUP.h"

#include "engine/physics/collider.h"
#include "game/enemies/find_tagged.h"
#include "game/player/PlayerMP.h"

namespace skylance {

void MPUP::reflect(sky::Fields& f) {
  f("MPpointUp", MPpointUp);
  f("SparkzValue", SparkzValue);
  f("gameController", gameController);
  f("PickUpEffect", PickUpEffect);
  f("audioManager", audioManager);
}

void MPUP::on_start() {
  audioManager = find_audio_manager(world());
  gameController = find_game_controller(world());
}

void MPUP::on_trigger_enter(sky::Collider& other) {
  if (other.object().tag() == "Player") PickUp(other);
}

void MPUP::PickUp(sky::Collider& Player) {
  // Only the hull with the power bar collects; another collider tagged "Player" leaves it be.
  auto* power = Player.object().get<PlayerMP>();
  if (!power || !Collect()) return;
  power->AddMP(MPpointUp);
  if (gameController) gameController->AddSparkz(static_cast<float>(SparkzValue));
  Finish(audioManager, "CoinPickup", PickUpEffect);
}

}  // namespace skylance
