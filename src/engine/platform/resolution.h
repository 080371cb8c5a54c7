#pragma once
// A screen mode: size in pixels, full screen or windowed, refresh rate in hertz.

#include <string>

namespace sky {

struct Resolution {
  int width = 1920;
  int height = 1080;
  bool full_screen = false;
  int refresh_rate = 60;  // hertz
  bool operator==(const Resolution&) const = default;
};

// "1280x720 full screen 60 Hz", "1920x1080 windowed 60 Hz".
std::string describe(const Resolution& r);

}  // namespace sky
