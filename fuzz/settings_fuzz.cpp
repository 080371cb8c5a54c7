// Fuzz target: a settings text read as content/settings.json is, then handed to the headless
// services as the runner hands it. Whatever the text, the settings that come out are usable:
// a bad key keeps its default, so every list the game indexes stays non-empty and in range.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/headless_services.h"
#include "engine/platform/settings.h"
#include "engine/world/world.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using sky_fuzz::expect;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<sky::ContentError> errors;
  const sky::Settings s = sky::parse_settings(text, "settings.json", errors);
  for (const sky::ContentError& e : errors) {
    expect(e.file == "settings.json" && !e.message.empty(), "an error without file or message");
    expect(e.pos.line >= 0 && e.pos.column >= 0, "an error at a negative position");
  }

  const sky::DisplaySettings& d = s.display;
  expect(!d.resolutions.empty(), "no resolution");
  for (const sky::Resolution& r : d.resolutions)
    expect(r.width >= 1 && r.height >= 1 && r.refresh_rate >= 0, "a resolution out of range");
  expect(d.resolution.width >= 1 && d.resolution.height >= 1, "a screen size out of range");
  expect(!d.quality_levels.empty(), "no quality level");
  expect(d.quality_level >= 0 && d.quality_level < static_cast<int>(d.quality_levels.size()),
         "the quality level is not one of the list");
  expect(d.target_frame_rate >= -1, "a target frame rate below -1");
  expect(!s.input.axes.empty() && !s.input.buttons.empty(), "no input names");
  expect(std::isfinite(s.adverts.ready_delay) && std::isfinite(s.adverts.length) &&
             s.adverts.length >= 0.0f,
         "an advert time out of range");
  expect(std::isfinite(s.audio.default_clip_length) && s.audio.default_clip_length >= 0.0f,
         "a clip length out of range");
  for (const auto& [name, length] : s.audio.clips)
    expect(std::isfinite(length) && length >= 0.0f, "a clip length out of range");
  for (const auto& [name, value] : s.audio.mixer)
    expect(!std::isnan(value), "a mixer value that is not a number");

  sky::World world;
  sky::provide_headless_services(world, s);
  return 0;
}
