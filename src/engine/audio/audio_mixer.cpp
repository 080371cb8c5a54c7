/*
 * Forwards each mixer call to the world's AudioService, looked up on every call so that no pointer
 * to it is kept.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_service.h"
#include "engine/platform/missing_service.h"

namespace sky {

void AudioMixer::reflect(Fields& f) {
  // set_volume drops the result of set_float, so a caller through this op cannot tell that a value
  // was refused.
  f.op("set_volume", &AudioMixer::set_volume);
}

AudioService* AudioMixer::service() const {
  return find_service_or_warn<AudioService>(
      object_world(), "audio: no audio service is provided; audio sources are silent");
}

bool AudioMixer::set_float(std::string_view name, float value) {
  AudioService* s = service();
  return s && s->set_parameter(name, value);
}

float AudioMixer::get_float(std::string_view name) const {
  const AudioService* s = service();
  return s ? s->parameter(name) : 0.0f;
}

bool AudioMixer::has_parameter(std::string_view name) const {
  const AudioService* s = service();
  return s && s->has_parameter(name);
}

}  // namespace sky
