#pragma once
// Named input axes ("Horizontal", "Vertical": -1..1) and buttons ("Fire1"), fed by the front-end's
// keyboard or by scripted input. Names are the ones declared in the settings; an undeclared name
// reads 0 / not held and logs one error per name.

#include <string_view>

namespace sky {

class Input {
 public:
  virtual ~Input() = default;

  virtual float axis(std::string_view name) const = 0;
  // Held now.
  virtual bool button(std::string_view name) const = 0;
  // Pressed or released in this frame: a change made between ticks (or during one) shows in the
  // next tick, for the whole of that tick.
  virtual bool button_down(std::string_view name) const = 0;
  virtual bool button_up(std::string_view name) const = 0;

  // Clamped to -1..1.
  virtual void set_axis(std::string_view name, float value) = 0;
  virtual void set_button(std::string_view name, bool held) = 0;
};

}  // namespace sky
