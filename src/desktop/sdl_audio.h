#pragma once
// The window's audio service: every clip is synthesised at start-up from its recipe
// (app/sound_recipes.h) and played through SDL's audio device, one voice per audio source, at the
// source's volume and loop flag, under the mixer's "volume" parameter (decibels: 0 is full,
// -80 silent). Clip lengths are the settings' catalogue, as in the headless runs, so the game
// behaves the same with sound as without. Without an audio device it runs silently after one
// warning.

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/platform/settings.h"

namespace sky {
class Log;
}

namespace skylance_desktop {

class SdlAudio : public sky::AudioService {
 public:
  SdlAudio(sky::Log& log, sky::AudioSettings settings);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  float clip_length(std::string_view clip) const override;
  void play(sky::VoiceId voice, const sky::PlayRequest& request) override;
  void stop(sky::VoiceId voice) override;
  bool has_parameter(std::string_view name) const override;
  bool set_parameter(std::string_view name, float value) override;
  float parameter(std::string_view name) const override;

  bool has_device() const { return device_ != 0; }
  // Voices sounding now, for tests.
  size_t voices() const;
  // Mixes `frames` samples of every voice into `out` (mono), as the device callback does.
  void mix(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    size_t position = 0;
    float volume = 1.0f;
    bool loop = false;
    int64_t left = 0;  // samples still to play; a tune loops within it
  };
  static void callback(void* self, Uint8* stream, int bytes);
  std::shared_ptr<const std::vector<float>> clip(std::string_view name);
  float gain() const;

  sky::Log& log_;
  sky::AudioSettings settings_;
  std::map<std::string, float, std::less<>> mixer_;
  std::map<std::string, std::shared_ptr<const std::vector<float>>, std::less<>> clips_;
  std::map<std::string, bool, std::less<>> tunes_;
  std::set<std::string, std::less<>> fallbacks_;    // clips no recipe makes
  std::unordered_map<sky::VoiceId, Voice> voices_;  // guarded by the device lock
  float gain_ = 1.0f;                               // guarded by the device lock
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace skylance_desktop
