/*
 * Builds the one-line text for a screen mode, with the refresh rate last.
 */
#include "engine/platform/resolution.h"

namespace sky {

std::string describe(const Resolution& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) +
         (r.full_screen ? " full screen " : " windowed ") + std::to_string(r.refresh_rate) + " Hz";
}

}  // namespace sky
