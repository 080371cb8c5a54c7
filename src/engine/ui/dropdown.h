#pragma once
// A choice among texts. A press and release on the dropdown opens its list of options below it,
// one row per option, each as tall as the dropdown; a press and release on a row selects that
// option and closes the list; another press and release on the dropdown, or a press anywhere
// else on the screen, closes it (that press does nothing else, as a modal list would). A change of
// value runs the on_value_changed bindings (see value_binding.h: a binding with no authored
// argument gets the new index) and then the run-time listeners.
//
// The open list takes presses (on its rows, and elsewhere to close) only where no widget drawn
// after the dropdown covers the spot, so a dropdown should come late among its siblings.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/binding.h"
#include "engine/ui/listeners.h"
#include "engine/ui/widget.h"

namespace sky {

class Dropdown : public Widget {
  SKY_COMPONENT(Dropdown)
 public:
  std::vector<std::string> options;
  // Index into options. Written directly (or authored) it is neither kept in range nor announced,
  // so a game may fill in the options at run time after loading.
  int value = 0;
  bool interactable = true;
  std::vector<Binding> on_value_changed;
  Listeners<int> listeners;

  // Keeps the index in range (0 without options); announces it only when it changes.
  void set_value(int index);
  void set_value_without_notify(int index) { value = constrain(index); }
  // What the player picks: closes the list and sets the value. An index outside the options is
  // logged as a warning and changes nothing (returns false).
  bool select(int index);
  // The text of the chosen option, empty when there is none.
  std::string current_text() const;

  bool expanded() const { return expanded_; }
  void set_expanded(bool open) { expanded_ = open && interactable; }
  // Screen rect of the list row for option `index` (valid whether or not the list is open).
  std::optional<UiRect> item_rect(int index) const;

  void reflect(Fields& f) override;
  void on_disable() override {
    expanded_ = false;
    presses_.clear();
  }
  bool hit_test(glm::vec2 screen) const override { return part_at(screen) != kNone; }
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;

 private:
  static constexpr int kOutside = -3, kNone = -2, kHeader = -1;
  // kHeader, an open row's index, kOutside (anywhere else while open), or kNone.
  int part_at(glm::vec2 screen) const;
  int constrain(int index) const;

  bool expanded_ = false;
  std::vector<std::pair<int, int>> presses_;  // pointer id → part pressed
};

}  // namespace sky
