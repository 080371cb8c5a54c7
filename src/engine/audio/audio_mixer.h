#pragma once
// The audio mixer as content sees it: put one on an object and reference it from the components
// that change the mix (a settings panel's volume slider). It holds nothing itself; the exposed
// parameters live in the audio service, so every mixer component of the world sets the same mix.
// Parameter values are in the mixer's own units (decibels for "volume").

#include <string>
#include <string_view>

#include "engine/core/object_world.h"

namespace sky {

class AudioService;

class AudioMixer : public Component {
  SKY_COMPONENT(AudioMixer)
 public:
  // False (with a warning from the service) when the mixer exposes no such parameter, or when
  // there is no audio service.
  bool set_float(std::string_view name, float value);
  // 0 when the parameter is not exposed or there is no audio service.
  float get_float(std::string_view name) const;
  bool has_parameter(std::string_view name) const;

  // Bindable: sets the exposed "volume" parameter.
  void set_volume(float value) { set_float("volume", value); }

  void reflect(Fields& f) override;

 private:
  AudioService* service() const;
};

}  // namespace sky
