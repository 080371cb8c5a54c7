/*
 * Finds the nearest tagged object in one pass and tests the range on that winner alone: with
 * candidates at 12 and 30 units and a range of 15, the one at 12 is returned.
 */
#include "game/enemies/gun_target.h"

#include <glm/geometric.hpp>

namespace skylance {

sky::Ref<sky::Object> search_gun_target(const sky::World& world, glm::vec3 from,
                                        std::string_view tag, float range,
                                        sky::Ref<sky::Object> current) {
  const sky::Object* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const sky::Object* candidate : world.find_all_with_tag(tag)) {
    const float d = glm::distance(from, candidate->position());
    // Strictly nearer only, so an equal distance keeps the one found first.
    if (!nearest || d < nearestDistance) {
      nearest = candidate;
      nearestDistance = d;
    }
  }
  if (nearest && nearestDistance <= range) return nearest->ref();
  // Also reached when nothing carries the tag; `current` may itself be empty.
  return current;
}

}  // namespace skylance
