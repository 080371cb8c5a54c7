#include "game/pickups/MPUP.h"

#include "engine/physics/collider.h"
#include "game/player/PlayerMP.h"

namespace skylance {

void MPUP::reflect(sky::Fields& f) {
  f("MPpointUp", MPpointUp);
  reflect_shared(f);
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
