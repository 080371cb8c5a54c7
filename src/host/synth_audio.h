#pragma once
// The sound a player hears, for every host: each clip is synthesised at start-up from its recipe
// (app/sound_recipes.h) and mixed here, one voice per audio source, at the source's volume and
// loop flag, under the mixer's "volume" parameter (decibels: 0 is full, -80 silent). Clip lengths
// are the settings' catalogue, as in the headless runs, so the game behaves the same with sound as
// without. A host hands the mixed samples to its sound device: the window from SDL's callback
// thread (it locks the voices through the hooks below), the page from Web Audio on the page's one
// thread. The mix is mono at any output rate: clips are made at kSampleRate and read at the
// device's rate, between samples by straight-line interpolation.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/audio/mixer_parameters.h"
#include "engine/platform/settings.h"

namespace sky {
class Log;
}

namespace skylance_host {

class SynthAudio : public sky::AudioService {
 public:
  SynthAudio(sky::Log& log, sky::AudioSettings settings);
  SynthAudio(const SynthAudio&) = delete;
  SynthAudio& operator=(const SynthAudio&) = delete;

  float clip_length(std::string_view clip) const override;
  void play(sky::VoiceId voice, const sky::PlayRequest& request) override;
  void stop(sky::VoiceId voice) override;
  bool has_parameter(std::string_view name) const override;
  bool set_parameter(std::string_view name, float value) override;
  float parameter(std::string_view name) const override;

  // Samples a second of what mix() gives (kSampleRate unless set); at least 8000.
  void set_output_rate(int samples_per_second);
  int output_rate() const { return output_rate_; }
  // Voices sounding now, for tests.
  size_t voices() const;
  // Mixes `frames` output samples of every voice into `out` (mono, -1..1).
  void mix(float* out, int frames);
  // Lets `frames` output samples of every voice go by unheard: a device that is not playing
  // (a page's sound before the first tap) so does not save them up for later.
  void skip(int frames);

 protected:
  // Keep a device's callback thread out while the voices change; nothing to do on one thread.
  virtual void lock_voices() const {}
  virtual void unlock_voices() const {}
  // mix() for a caller that holds the voices' lock already (a device's callback).
  void mix_locked(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0.0;  // clip samples
    float volume = 1.0f;
    bool loop = false;
    double left = 0.0;  // clip samples still to play; a tune loops within it
  };
  struct VoicesLock;
  std::shared_ptr<const std::vector<float>> clip(std::string_view name);
  float gain() const;

  sky::Log& log_;
  sky::AudioSettings settings_;
  sky::MixerParameters mixer_;
  std::map<std::string, std::shared_ptr<const std::vector<float>>, std::less<>> clips_;
  std::map<std::string, bool, std::less<>> tunes_;
  std::set<std::string, std::less<>> fallbacks_;    // clips no recipe makes
  std::unordered_map<sky::VoiceId, Voice> voices_;  // guarded by lock_voices()
  float gain_ = 1.0f;                               // guarded by lock_voices()
  int output_rate_;                                 // guarded by lock_voices()
  std::vector<float> scratch_;                      // what skip() mixes and throws away
};

}  // namespace skylance_host
