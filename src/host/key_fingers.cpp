#include "host/key_fingers.h"

#include <glm/geometric.hpp>

#include "app/fire_point.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/player/SimpleTouchPad.h"

namespace skylance_host {

namespace {

// How far the pad finger is dragged from where it went down, canvas units: any length steers
// at full heading, so this is only what a thumb would do (and what the drawn knob shows).
constexpr float kDragCanvas = 110.0f;

}  // namespace

void KeyFingers::lift(int id, Finger& f, std::vector<FingerAction>& out) {
  if (!f.down) return;
  out.push_back({FingerAction::Kind::up, id, f.at});
  f.down = false;
}

std::vector<FingerAction> KeyFingers::update(const sky::World& world, HeldKeys keys) {
  std::vector<FingerAction> out;
  const skylance::SimpleTouchPad* pad = world.find_component<skylance::SimpleTouchPad>();
  const std::optional<sky::UiRect> pad_rect =
      pad && pad->is_active_and_enabled() ? sky::screen_rect_of(*pad) : std::nullopt;
  if (!pad_rect || glm::length(keys.steer) < 1e-4f) {
    lift(kPadFinger, pad_, out);
  } else {
    if (!pad_.down) {
      pad_ = {true, pad_rect->centre(), pad_rect->centre()};
      out.push_back({FingerAction::Kind::down, kPadFinger, pad_.at});
    }
    const float reach = kDragCanvas * sky::canvas_scale(world.screen_size());
    const glm::vec2 to = pad_.origin + glm::normalize(keys.steer) * reach;
    if (to != pad_.at) {
      pad_.at = to;
      out.push_back({FingerAction::Kind::drag, kPadFinger, to});
    }
  }
  const std::optional<glm::vec2> fire_at =
      keys.fire ? skylance_app::fire_point(world) : std::nullopt;
  if (!fire_at) {
    lift(kFireFinger, fire_, out);
  } else if (!fire_.down) {
    fire_ = {true, *fire_at, *fire_at};
    out.push_back({FingerAction::Kind::down, kFireFinger, fire_.at});
  }
  return out;
}

}  // namespace skylance_host
