#pragma once
// Re-applies the saved screen resolution ("resolutionindex" 0, 1 or 2) when a scene starts, at
// 60 Hz, full screen as `fullScreen` says.

#include <vector>

#include "engine/core/world.h"

namespace skylance {

class Resolution : public sky::Component {
  SKY_COMPONENT(Resolution)
 public:
  static inline bool fullScreen = false;  // class-wide; nothing sets it
  std::vector<int> width;
  std::vector<int> height;

  void reflect(sky::Fields& f) override {
    f("width", width);
    f("height", height);
    f.need_min_size("width", 3);
    f.need_min_size("height", 3);
    f.op("SetResolution", &Resolution::SetResolution);
  }
  // Indices 3 and above are saved by the settings screen but applied by nothing here.
  void on_start() override;
  void SetResolution(int index);
};

}  // namespace skylance
