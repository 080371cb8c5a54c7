// Fuzz target: a scripted-input file read as `skylance run --input` reads it, checked against
// the default settings' input names and the scenes of content/build.json. A script comes back
// only when nothing is wrong with it, and then every step is one the run can play.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/save_setup.h"
#include "app/scene_choice.h"
#include "engine/content/scene_manager.h"
#include "engine/platform/input_script.h"
#include "engine/platform/settings.h"
#include "engine/world/world.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr const char* kBuildFile = SKYLANCE_CONTENT_DIR "/build.json";

// The runner's rules, made once: a world whose scene manager holds the real build list.
struct Runner {
  sky::World world;
  sky::Settings settings;
  sky::ScriptRules rules;

  Runner() {
    std::vector<sky::ContentError> errors;
    std::vector<sky::BuildEntry> list = sky::read_build_list(SKYLANCE_CONTENT_DIR, errors);
    sky_fuzz::expect(errors.empty(), "content/build.json does not load");
    world.set_scenes(
        std::make_unique<sky::SceneManager>(world, skylance_app::game_registry(), std::move(list)));
    rules = {settings.input.axes, settings.input.buttons, [this](const std::string& scene) {
               return skylance_app::check_scene(world.scenes(), scene, kBuildFile);
             }};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using sky_fuzz::expect;
  static Runner runner;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<sky::ContentError> errors;
  const std::optional<sky::InputScript> script =
      sky::parse_input_script(text, "input.jsonl", runner.rules, errors);
  expect(script.has_value() == errors.empty(), "refused without an error, or both");
  for (const sky::ContentError& e : errors)
    expect(e.file == "input.jsonl" && !e.message.empty() && e.pos.line >= 0 && e.pos.column >= 0,
           "an error without file, message or a sound position");
  if (!script) return 0;

  double last = 0.0;
  for (const sky::ScriptStep& step : script->steps) {
    expect(std::isfinite(step.time) && step.time >= last, "a step time that goes back");
    last = step.time;
    expect(step.line >= 1, "a step without its line");
    expect(std::isfinite(step.position.x) && std::isfinite(step.position.y),
           "a pointer position that is not a finite number");
    expect(std::isfinite(step.value) && std::abs(step.value) <= 1.0f, "an axis value past 1");
  }
  return 0;
}
