#pragma once
// The HUD's low-hull warning: shows `Warning` while the hull bar's fill is at or under
// `Threshold`, blinking so that it is seen at the edge of the eye, and hides it otherwise.

#include "engine/ui/image.h"
#include "engine/world/world.h"

namespace skylance {

class HullWarning : public sky::Component {
  SKY_COMPONENT(HullWarning)
 public:
  sky::Ref<sky::Image> HullBar;   // the hull's fill
  sky::Ref<sky::Object> Warning;  // shown while the hull is low
  float Threshold = 0.3f;
  float BlinkRate = 2.0f;  // blinks a second, in unscaled time (a paused game still warns)

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

 private:
  float clock_ = 0.0f;
};

}  // namespace skylance
