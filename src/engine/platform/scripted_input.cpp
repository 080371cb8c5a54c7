/*
 * Holds the current value of each declared axis and button and answers the game's reads from it.
 * The constructor fixes the set of names; find_axis() and find_button() guard both reads and
 * writes, so an undeclared name reads as 0 or false, and setting it changes nothing. Press and
 * release are stored as frame numbers and compared with time_.frame on reading.
 */
#include "engine/platform/scripted_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/log/log.h"

namespace sky {

ScriptedInput::ScriptedInput(const Time& time, Log& log, const InputSettings& settings)
    : time_(time), log_(log) {
  for (const std::string& a : settings.axes) axes_[a] = 0.0f;
  for (const std::string& b : settings.buttons) buttons_[b] = {};
}

void ScriptedInput::report_unknown(std::string_view kind, std::string_view name) const {
  // The kind is part of the key, so an axis and a button of the same name each get their own
  // error.
  std::string key = std::string(kind) + ":" + std::string(name);
  if (!reported_.insert(key).second) return;
  log_.error("input: no " + std::string(kind) + " named '" + std::string(name) +
             "' is declared in the settings");
}

const float* ScriptedInput::find_axis(std::string_view name) const {
  auto it = axes_.find(name);
  if (it != axes_.end()) return &it->second;
  report_unknown("axis", name);
  return nullptr;
}

const ScriptedInput::ButtonState* ScriptedInput::find_button(std::string_view name) const {
  auto it = buttons_.find(name);
  if (it != buttons_.end()) return &it->second;
  report_unknown("button", name);
  return nullptr;
}

float ScriptedInput::axis(std::string_view name) const {
  const float* a = find_axis(name);
  return a ? *a : 0.0f;
}

bool ScriptedInput::button(std::string_view name) const {
  const ButtonState* b = find_button(name);
  return b && b->held;
}

bool ScriptedInput::button_down(std::string_view name) const {
  const ButtonState* b = find_button(name);
  return b && b->down_frame == time_.frame;
}

bool ScriptedInput::button_up(std::string_view name) const {
  const ButtonState* b = find_button(name);
  return b && b->up_frame == time_.frame;
}

void ScriptedInput::set_axis(std::string_view name, float value) {
  if (!find_axis(name)) return;
  // NaN is caught first because std::clamp would let it through; 1.5 is stored as 1.
  axes_.find(name)->second = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void ScriptedInput::set_button(std::string_view name, bool held) {
  if (!find_button(name)) return;
  ButtonState& b = buttons_.find(name)->second;
  // A repeated press must not start a new edge, so only a change goes on.
  if (b.held == held) return;
  // held changes at once, the edge shows a tick later: after a press in tick 7, button_down() is
  // true in tick 8 only. A press and release within tick 7 put both edges on 8.
  b.held = held;
  // During tick N time_.frame is N, between ticks N and N+1 it is N: either way the edge belongs
  // to the next tick.
  (held ? b.down_frame : b.up_frame) = time_.frame + 1;
}

}  // namespace sky
