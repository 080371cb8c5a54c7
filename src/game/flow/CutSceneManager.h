#pragma once
// The first-launch intro: on the very first launch the cut-scene canvas plays its timeline
// instead of the menu, full screen at 960 × 540; the menu canvas comes back as soon as the
// timeline stops playing. "FirstTime" = 1 marks the intro as seen.

#include "engine/world/world.h"

namespace skylance {

class CutSceneManager : public sky::Component {
  SKY_COMPONENT(CutSceneManager)
 public:
  sky::Ref<sky::Object> CanvasDefault;
  sky::Ref<sky::Object> CanvasCutscene;  // carries the intro's TimelinePlayer

  void reflect(sky::Fields& f) override;
  void on_create() override;
  void on_frame() override;

  static constexpr int kIntroWidth = 960;
  static constexpr int kIntroHeight = 540;
};

}  // namespace skylance
