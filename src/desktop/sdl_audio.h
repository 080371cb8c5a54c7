#pragma once
// The window's audio service: the shared synthesised sound (host/synth_audio.h) played through
// SDL's audio device at the clips' own rate. SDL calls for samples on a thread of its own, so the
// voices are changed under the device's lock. Without an audio device it runs silently after one
// warning.

#include <SDL.h>

#include "host/synth_audio.h"

namespace skylance_desktop {

class SdlAudio : public skylance_host::SynthAudio {
 public:
  SdlAudio(sky::Log& log, sky::AudioSettings settings);
  ~SdlAudio() override;

  bool has_device() const { return device_ != 0; }

 protected:
  void lock_voices() const override;
  void unlock_voices() const override;

 private:
  static void callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
};

}  // namespace skylance_desktop
