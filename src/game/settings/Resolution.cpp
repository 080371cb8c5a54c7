/*
 * Reads the saved index at start and hands it to SetResolution, which sets the display mode.
 * SetResolution is also a bound operation, so it checks its index against both lists itself.
 */
#include "game/settings/Resolution.h"

#include <string>

#include "engine/platform/display.h"
#include "engine/services/service_registry.h"
#include "game/core/PrefKeys.h"

namespace skylance {

namespace {
constexpr int kRefreshRate = 60;  // hertz
constexpr int kApplied = 3;       // the saved indices this applier knows
}  // namespace

std::string Resolution::three_entries(const std::vector<int>& list) {
  if (list.size() >= static_cast<size_t>(kApplied)) return "";
  return "must hold " + std::to_string(kApplied) + " entries, has " + std::to_string(list.size());
}

void Resolution::on_start() {
  const int saved = read(world().store(), Keys::resolutionindex());
  // A saved index outside 0 to 2 is skipped without a warning, leaving the display as it is.
  if (saved >= 0 && saved < kApplied) SetResolution(saved);
}

void Resolution::SetResolution(int index) {
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= width.size() ||
      static_cast<size_t>(index) >= height.size()) {
    log().warning("Resolution on '" + object().path() + "': no resolution " +
                  std::to_string(index) + " in the lists; nothing changed");
    return;
  }
  const auto i = static_cast<size_t>(index);
  if (auto* display = world().services().find<sky::Display>())
    display->set_resolution(width[i], height[i], fullScreen, kRefreshRate);
}

}  // namespace skylance
