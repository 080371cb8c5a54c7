/*
 * Remembers which part each pointer pressed and acts on release only if that part is still under
 * it. A picked row goes through select and then set_value, which clamps the index, drops a repeat
 * and announces the rest.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/object_world.h"
#include "engine/ui/value_binding.h"

namespace sky {

void Dropdown::reflect(Fields& f) {
  f("options", options);
  f("value", value);
  f("interactable", interactable);
  f("on_value_changed", on_value_changed);
  f.op("set_value", &Dropdown::set_value);
}

int Dropdown::constrain(int index) const {
  // The empty case comes first because clamp needs its upper bound to be no less than its lower.
  // With three options, 7 becomes 2.
  return options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::set_value(int index) {
  index = constrain(index);
  if (index == value) return;
  // Stored before the callbacks run, so one that reads the value sees the new index.
  value = index;
  invoke_all_with_value(on_value_changed, value, log());
  listeners.call(value);
}

bool Dropdown::select(int index) {
  if (index < 0 || index >= static_cast<int>(options.size())) {
    log().warning("Dropdown '" + object().path() + "': no option " + std::to_string(index) +
                  " (it has " + std::to_string(options.size()) + ")");
    return false;
  }
  // Done here because set_value returns early when the current option is picked again, and the
  // list must still close.
  expanded_ = false;
  set_value(index);
  return true;
}

std::string Dropdown::current_text() const {
  return value >= 0 && value < static_cast<int>(options.size())
             ? options[static_cast<size_t>(value)]
             : std::string();
}

std::optional<UiRect> Dropdown::item_rect(int index) const {
  auto header = screen_rect();
  if (!header) return std::nullopt;
  const float h = header->size().y;
  // Y points up, so rows go downward: a header from 500 to 540 puts row 0 at 460 to 500 and row 1
  // at 420 to 460.
  const float top = header->min.y - h * static_cast<float>(index);
  return UiRect{{header->min.x, top - h}, {header->max.x, top}};
}

int Dropdown::part_at(glm::vec2 screen) const {
  const auto header = screen_rect();
  if (!header) return kNone;
  if (header->contains(screen)) return kHeader;
  if (!expanded_) return kNone;
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (item_rect(i)->contains(screen)) return i;
  return kOutside;
}

void Dropdown::on_pointer_down(const PointerEvent& e) {
  std::erase_if(presses_, [&](const auto& p) { return p.first == e.id; });
  const int part = part_at(e.position);
  // A press beside the open list closes it at once, whatever the release does.
  if (part == kOutside) {
    expanded_ = false;
    return;
  }
  presses_.emplace_back(e.id, part);
}

void Dropdown::on_pointer_up(const PointerEvent& e) {
  auto it = std::find_if(presses_.begin(), presses_.end(),
                         [&](const auto& p) { return p.first == e.id; });
  if (it == presses_.end()) return;
  const int pressed = it->second;
  // Forgotten before the checks, so a release that does nothing leaves no stale press.
  presses_.erase(it);
  // Like a click: the press and the release must land on the same part.
  if (!interactable || pressed == kNone || part_at(e.position) != pressed) return;
  if (pressed == kHeader) {
    expanded_ = !expanded_;
  } else {
    select(pressed);
  }
}

}  // namespace sky
