#pragma once
// The settings panel of the main menu: master volume, graphics quality, the screen resolution
// (a drop-down of "<width>X<height>" entries, the choice saved as "resolutionindex") and the
// about panel.

#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/ui/dropdown.h"
#include "engine/world/world.h"

namespace skylance {

class Settings : public sky::Component {
  SKY_COMPONENT(Settings)
 public:
  sky::Ref<sky::AudioMixer> audioMixer;  // exposes "volume"
  sky::Ref<sky::Object> aboutpanel;
  sky::Ref<sky::Dropdown> resolutionDropdown;
  int resolutionCount = 0;  // entries offered, from the front of the lists
  std::vector<int> screenWidth;
  std::vector<int> screenHeight;

  void reflect(sky::Fields& f) override;
  // Fills the drop-down with the offered resolutions; its chosen entry is left as it is.
  void on_start() override;

  // The slider's value goes to the mixer unchanged (decibels).
  void setvolume(float volume);
  void SetQuality(int qualityIndex);
  // Saves the choice and applies it full screen.
  void ResolutionSettings(int resolutionindex);
  void about();
  void backbutton();
};

}  // namespace skylance
