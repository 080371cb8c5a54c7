/*
 * Backs the settings screen: it fills the resolution dropdown at start, then answers bound
 * operations for volume, quality, resolution and the about panel. Entry i of the dropdown is built
 * from the same width and height pair that ResolutionSettings applies for index i, so the lists
 * must keep matching order.
 */
#include "game/settings/Settings.h"

#include <algorithm>
#include <string>

#include "engine/platform/display.h"
#include "engine/services/service_registry.h"
#include "game/core/PrefKeys.h"

namespace skylance {

void Settings::reflect(sky::Fields& f) {
  f("audioMixer", audioMixer);
  f("aboutpanel", aboutpanel);
  f("resolutionDropdown", resolutionDropdown);
  f("resolutionCount", resolutionCount);
  f("screenWidth", screenWidth);
  f("screenHeight", screenHeight);
  f.need("resolutionCount", [this] {
    // An entry needs both a width and a height, so the shorter list sets the limit: 4 widths and 3
    // heights allow a count of 0 to 3.
    const size_t listed = std::min(screenWidth.size(), screenHeight.size());
    if (resolutionCount >= 0 && static_cast<size_t>(resolutionCount) <= listed)
      return std::string();
    return "must be between 0 and " + std::to_string(listed) + ", the entries of screenWidth (" +
           std::to_string(screenWidth.size()) + ") and screenHeight (" +
           std::to_string(screenHeight.size()) + ")";
  });
  f.op("setvolume", &Settings::setvolume);
  f.op("SetQuality", &Settings::SetQuality);
  f.op("ResolutionSettings", &Settings::ResolutionSettings);
  f.op("about", &Settings::about);
  f.op("backbutton", &Settings::backbutton);
}

void Settings::on_start() {
  sky::Dropdown* list = resolutionDropdown.get();
  if (!list) return;
  list->options.clear();
  const size_t listed = std::min(screenWidth.size(), screenHeight.size());
  // The lists and resolutionCount both bound the loop: 5 pairs with a count of 3 give 3 entries,
  // and a negative count gives none.
  for (size_t i = 0; i < listed && static_cast<int>(i) < resolutionCount; ++i)
    list->options.push_back(std::to_string(screenWidth[i]) + "X" + std::to_string(screenHeight[i]));
  // The current value is set again now that the options are new, without notifying, so filling the
  // list does not count as choosing a resolution.
  list->set_value_without_notify(list->value);
}

void Settings::setvolume(float volume) {
  if (audioMixer) audioMixer->set_float("volume", volume);
}

void Settings::SetQuality(int qualityIndex) {
  if (auto* display = world().services().find<sky::Display>())
    display->set_quality_level(qualityIndex);
}

void Settings::ResolutionSettings(int resolutionindex) {
  // A binding may pass any number; only an entry of the lists names a resolution.
  if (resolutionindex < 0 || static_cast<size_t>(resolutionindex) >= screenWidth.size() ||
      static_cast<size_t>(resolutionindex) >= screenHeight.size()) {
    log().warning("Settings on '" + object().path() + "': no resolution " +
                  std::to_string(resolutionindex) + " in the lists; nothing changed");
    return;
  }
  // Saved before the display is looked up, so the choice is stored even when no display service is
  // found.
  write(world().store(), Keys::resolutionindex(), resolutionindex);
  const auto i = static_cast<size_t>(resolutionindex);
  if (auto* display = world().services().find<sky::Display>())
    display->set_resolution(screenWidth[i], screenHeight[i], true, 0);
}

void Settings::about() {
  if (aboutpanel) aboutpanel->set_active(true);
}

void Settings::backbutton() {
  if (aboutpanel) aboutpanel->set_active(false);
}

}  // namespace skylance
