/*
 * Opens SDL's audio device and feeds it from mix_locked() through a static callback, while the
 * voice locks map to the device's own lock. A device_ of 0 means silence: the locks and the
 * destructor then do nothing.
 */
#include "desktop/sdl_audio.h"

#include <string>

#include "app/sound_recipes.h"
#include "engine/log/log.h"

namespace skylance_desktop {

SdlAudio::SdlAudio(sky::Log& log, sky::AudioSettings settings)
    : SynthAudio(log, std::move(settings)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = skylance_app::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  // With no format changes allowed, SDL converts for the hardware itself, and the callback can
  // count on mono floats at the asked rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!device_) {
    log.warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_) {
    // Closing the device ends the callbacks, which use this object, before the rest of it is
    // destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudio::lock_voices() const {
  if (device_) SDL_LockAudioDevice(device_);
}

void SdlAudio::unlock_voices() const {
  if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
  // SDL holds the device's lock while it calls back.
  static_cast<SdlAudio*>(self)->mix_locked(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(sizeof(float)));
}

}  // namespace skylance_desktop
