#include "game/spawning/spawn_line.h"

namespace skylance {

void spawn_on_line(sky::World& world, const sky::Ref<sky::Object>& one,
                   const sky::Ref<sky::Object>& two,
                   const std::vector<sky::Ref<sky::Object>>& templates, glm::vec3& position) {
  if (!one || !two) return;
  const glm::vec3 start = one->position();
  // The x is drawn before the template, so one seed gives the same stream.
  position = {world.random().range(start.x, two->position().x), start.y, start.z};
  if (templates.empty()) return;
  const int pick = world.random().range(0, static_cast<int>(templates.size()));
  if (const sky::Object* original = templates[static_cast<size_t>(pick)].get())
    world.instantiate(*original, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace skylance
