#include "app/fire_point.h"

#include <glm/geometric.hpp>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/player/AbilityButtons.h"
#include "game/player/TouchAreaButton.h"

namespace skylance_app {

namespace {

// The fire area is searched on a grid this many cells a side: fine enough to find a free strip
// a thumb wide, cheap enough to do every frame.
constexpr int kGrid = 24;

// The rects a press meant for the fire area must keep out of, in screen pixels.
std::vector<sky::UiRect> covering_rects(const sky::World& world, const sky::Object& canvas) {
  std::vector<sky::UiRect> out;
  std::vector<skylance::AbilityButtons*> abilities;
  canvas.get_all_in_children<skylance::AbilityButtons>(abilities, true);
  for (const skylance::AbilityButtons* b : abilities)
    if (const std::optional<sky::UiRect> r = sky::screen_rect_of(*b)) out.push_back(*r);
  for (const sky::Button* b : world.find_components<sky::Button>())
    if (b->is_active_and_enabled())
      if (const std::optional<sky::UiRect> r = sky::screen_rect_of(*b)) out.push_back(*r);
  return out;
}

// The root of the interface the fire area lies in.
const sky::Object& root_of(const sky::Object& o) {
  const sky::Object* at = &o;
  while (const sky::Object* up = at->parent().get()) at = up;
  return *at;
}

}  // namespace

std::optional<glm::vec2> fire_point(const sky::World& world) {
  const skylance::TouchAreaButton* fire = world.find_component<skylance::TouchAreaButton>();
  if (!fire || !fire->is_active_and_enabled()) return std::nullopt;
  const std::optional<sky::UiRect> area = sky::screen_rect_of(*fire);
  if (!area) return std::nullopt;
  const std::vector<sky::UiRect> covers = covering_rects(world, root_of(fire->object()));
  const glm::vec2 middle = area->centre();
  std::optional<glm::vec2> best;
  float best_distance = 0.0f;
  for (int i = 0; i <= kGrid; ++i) {
    for (int j = 0; j <= kGrid; ++j) {
      // Cell centres, so no candidate sits on the area's excluded max edge.
      const glm::vec2 f{(static_cast<float>(i) + 0.5f) / (kGrid + 1),
                        (static_cast<float>(j) + 0.5f) / (kGrid + 1)};
      const glm::vec2 p = area->min + f * area->size();
      bool covered = false;
      for (const sky::UiRect& r : covers) covered = covered || r.contains(p);
      if (covered) continue;
      const float d = glm::length(p - middle);
      if (!best || d < best_distance) {
        best = p;
        best_distance = d;
      }
    }
  }
  return best;
}

}  // namespace skylance_app
