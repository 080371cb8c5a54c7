// Fuzz target: a scene text loaded as the game loads its content, with every engine and game
// component type registered: read, filled, checked and, when it passes, built into a world with
// the headless services and started (three frames: every component's start and first frames, and
// the first physics step). Includes resolve against content/templates, so the seeds (every scene
// and template file of content/) pull in the real template files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/save_setup.h"
#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/platform/headless_services.h"
#include "engine/world/world.h"
#include "fuzz/fuzz_check.h"

namespace {

const sky::ComponentRegistry& registry() {
  static const sky::ComponentRegistry r = skylance_app::game_registry();
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<sky::ContentError> errors;
  std::optional<sky::PreparedScene> prepared = sky::prepare_scene_text(
      text, "fuzz.json", SKYLANCE_CONTENT_DIR "/templates", registry(), errors);
  // A rejected scene says why; a prepared one has nothing wrong with it.
  sky_fuzz::expect(prepared.has_value() == errors.empty(), "rejected without an error, or both");
  for (const sky::ContentError& e : errors) {
    sky_fuzz::expect(!e.message.empty(), "an error without a message");
    sky_fuzz::expect(e.pos.line >= 0 && e.pos.column >= 0, "an error at a negative position");
  }
  if (!prepared) return 0;
  sky::World world;
  sky::provide_headless_services(world);
  sky::build_scene(*prepared, world);
  for (int i = 0; i < 3; ++i) world.tick(1.0f / 60.0f);
  return 0;
}
