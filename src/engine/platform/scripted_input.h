#pragma once
// The input the game reads, set by the front-end's keyboard or by scripted input. Press and
// release edges are kept as the frame they belong to, so no pump is needed to clear them: a
// change shows in button_down/button_up for the whole of the next tick.

#include <map>
#include <set>
#include <string>

#include "engine/platform/input.h"
#include "engine/platform/settings.h"

namespace sky {

class Log;
struct Time;

class ScriptedInput : public Input {
 public:
  ScriptedInput(const Time& time, Log& log, const InputSettings& settings);

  float axis(std::string_view name) const override;
  bool button(std::string_view name) const override;
  bool button_down(std::string_view name) const override;
  bool button_up(std::string_view name) const override;

  void set_axis(std::string_view name, float value) override;
  void set_button(std::string_view name, bool held) override;

 private:
  struct ButtonState {
    bool held = false;
    int64_t down_frame = -1;  // the tick in which the press shows
    int64_t up_frame = -1;
  };
  // Null (after one error for that name) when the name is not declared.
  const float* find_axis(std::string_view name) const;
  const ButtonState* find_button(std::string_view name) const;
  void report_unknown(std::string_view kind, std::string_view name) const;

  const Time& time_;
  Log& log_;
  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, ButtonState, std::less<>> buttons_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace sky
