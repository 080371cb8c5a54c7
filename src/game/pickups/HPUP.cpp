#include "game/pickups/HPUP.h"

#include "engine/physics/collider.h"
#include "game/player/PlayerHP.h"

namespace skylance {

void HPUP::reflect(sky::Fields& f) {
  f("HitpointUp", HitpointUp);
  reflect_shared(f);
}

void HPUP::PickUp(sky::Collider& Player) {
  // Only the hull itself collects; another collider tagged "Player" leaves the pickup be.
  auto* hull = Player.object().get<PlayerHP>();
  if (!hull || !Collect()) return;
  if (hull->currenthealth < hull->PlayerHitPoint) {
    hull->currenthealth += HitpointUp;
    // A hull authored with no full value has no fraction to move the bar by.
    if (hull->HealthBar && hull->PlayerHitPoint > 0.0f)
      hull->HealthBar->set_fill_amount(hull->HealthBar->fill_amount +
                                       HitpointUp / hull->PlayerHitPoint);
  }
  Finish(audioManager, "PowerUp", PickUpEffect);
}

}  // namespace skylance
