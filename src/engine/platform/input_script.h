#pragma once
// Scripted input: a file of JSON lines, each one timed action for a headless run, read and checked
// whole before the run starts so that a typo never surfaces minutes into it.
//
//   {"time": 0.5, "action": "pointer_down", "id": 0, "x": 960, "y": 540}
//   {"time": 0.8, "action": "pointer_drag", "id": 0, "x": 1100, "y": 540}
//   {"time": 1.0, "action": "pointer_up", "id": 0, "x": 1100, "y": 540}
//   {"time": 2.0, "action": "click", "path": "/Canvas/PlayButton"}
//   {"time": 2.0, "action": "axis", "name": "Horizontal", "value": -0.5}
//   {"time": 2.0, "action": "button", "name": "Fire1", "held": true}
//   {"time": 3.0, "action": "advert", "outcome": "skipped"}
//   {"time": 4.0, "action": "load", "scene": "MainMenu"}
//   {"time": 0.0, "action": "screen", "width": 2337.7778, "height": 1080}
//
// "time" is run seconds: frames ticked since the run began times the frame time, unscaled, so a
// paused game (time scale 0) still takes its input. Times never go back from one line to the
// next. Positions are canvas units of the 1920 x 1080 reference canvas, origin bottom-left, y up.
// "screen" gives the world's screen the size it had where the input was recorded (a window or a
// phone that is not 16:9, one turned or resized), in canvas units as the hosts set it: the
// interface is laid out on it, so taps meet the same buttons. It takes effect before the tick
// whose start time reaches it (one at time 0 before the first scene loads), as a host's resize
// does between two ticks.
// Blank lines and lines starting with "//" are skipped.

#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/platform/ad_service.h"

namespace sky {

enum class ScriptAction {
  pointer_down,
  pointer_drag,
  pointer_up,
  click,
  axis,
  button,
  advert,
  load,
  screen
};

// "pointer_down", "click", ...: the action's name in a script.
std::string_view script_action_name(ScriptAction action);

struct ScriptStep {
  double time = 0.0;  // run seconds
  int line = 0;       // 1-based, in the script file
  ScriptAction action = ScriptAction::click;
  int pointer = 0;           // pointer actions: the finger's identifier
  glm::vec2 position{0.0f};  // pointer actions: canvas units
  std::string name;          // click: object path; axis, button: input name; load: scene
  float value = 0.0f;        // axis: -1 .. 1
  bool held = false;         // button
  AdResult outcome = AdResult::finished;  // advert
  glm::vec2 size{0.0f};                   // screen: width and height, canvas units
};

// The sizes a "screen" may give, each way, in canvas units.
inline constexpr float kScriptScreenMin = 16.0f;
inline constexpr float kScriptScreenMax = 16384.0f;

struct InputScript {
  std::string file;               // as it is named in messages
  std::vector<ScriptStep> steps;  // in file order, times never decreasing
};

// What a script may name, checked before the run.
struct ScriptRules {
  std::vector<std::string> axes;     // the declared input axes
  std::vector<std::string> buttons;  // the declared input buttons
  // Empty when the scene of a load can be loaded, else what is wrong with it.
  std::function<std::string(const std::string& scene)> check_scene;
};

// Every bad line is added to `errors` (file, line, column of the bad value, message); a script
// comes back only when there is none.
std::optional<InputScript> parse_input_script(std::string_view text, const std::string& file,
                                              const ScriptRules& rules,
                                              std::vector<ContentError>& errors);
// The same for a file; one that cannot be read is an error with no position.
std::optional<InputScript> read_input_script(const std::filesystem::path& file,
                                             const ScriptRules& rules,
                                             std::vector<ContentError>& errors);

}  // namespace sky
