#pragma once
// Re-applies the saved screen resolution ("resolutionindex" 0, 1 or 2) when a scene starts, at
// 60 Hz, full screen as `fullScreen` says.

#include <string>
#include <vector>

#include "engine/world/world.h"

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
    f.need("width", [this] { return three_entries(width); });
    f.need("height", [this] { return three_entries(height); });
    f.op("SetResolution", &Resolution::SetResolution);
  }
  // Indices 3 and above are saved by the settings screen but applied by nothing here.
  void on_start() override;
  void SetResolution(int index);

 private:
  // The authoring rule on each list: the saved indices 0, 1 and 2 must all name an entry.
  static std::string three_entries(const std::vector<int>& list);
};

}  // namespace skylance
