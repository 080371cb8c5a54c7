#include "game/enemies/AimedGun.h"

#include <glm/geometric.hpp>

namespace skylance {

namespace {
constexpr float kSearchInterval = 0.5f;  // seconds between target searches
}  // namespace

void AimedGun::start_target_search() {
  UpdateTarget();
  repeat(kSearchInterval, kSearchInterval, [this] { UpdateTarget(); });
}

void AimedGun::UpdateTarget() {
  const glm::vec3 from = object().position();
  const sky::Object* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const sky::Object* candidate : world().find_all_with_tag(playerTag)) {
    const float d = glm::distance(from, candidate->position());
    // Strictly nearer only, so an equal distance keeps the one found first.
    if (!nearest || d < nearestDistance) {
      nearest = candidate;
      nearestDistance = d;
    }
  }
  if (nearest && nearestDistance <= range) target = nearest->ref();
}

}  // namespace skylance
