/*
 * Hides the bars at start, then each frame finds the boss and its named parts again, projects each
 * part to the screen and moves its bar there. Nothing is cached, so a boss that appears later is
 * picked up.
 */
#include "game/enemies/BossPartBars.h"

#include "engine/render/camera_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace skylance {

void BossPartBars::reflect(sky::Fields& f) {
  f("Parts", Parts);
  f("Bars", Bars);
  f("Offsets", Offsets);
}

void BossPartBars::on_start() {
  for (const sky::Ref<sky::Object>& bar : Bars)
    if (bar) bar->set_active(false);
}

void BossPartBars::on_frame() {
  const sky::Object* boss = world().find_with_tag("Boss");
  for (size_t i = 0; i < Bars.size(); ++i) {
    sky::Object* bar = Bars[i].get();
    if (!bar) continue;
    // A bar with no matching Parts entry gets a null part and stays hidden, like one whose part is
    // gone.
    const sky::Object* part = boss && i < Parts.size() ? boss->find_child(Parts[i]) : nullptr;
    const std::optional<glm::vec2> seen =
        part ? sky::world_to_screen(world(), part->position()) : std::nullopt;
    bar->set_active(seen.has_value());
    if (!seen) continue;
    if (auto* rect = bar->get<sky::RectTransform>())
      rect->position = sky::screen_to_canvas(*seen, world().screen_size()) +
                       glm::vec2{0.0f, i < Offsets.size() ? Offsets[i] : 0.0f};
  }
}

}  // namespace skylance
