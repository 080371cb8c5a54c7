#include "desktop/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "app/sound_recipes.h"
#include "engine/log/log.h"

namespace skylance_desktop {

using skylance_app::fallback_recipe;
using skylance_app::kSampleRate;
using skylance_app::sound_recipes;
using skylance_app::SoundRecipe;
using skylance_app::synthesise;

namespace {

// Locks the device's callback out while voices change; nothing to lock without a device.
struct DeviceLock {
  explicit DeviceLock(SDL_AudioDeviceID d) : device(d) {
    if (device) SDL_LockAudioDevice(device);
  }
  ~DeviceLock() {
    if (device) SDL_UnlockAudioDevice(device);
  }
  SDL_AudioDeviceID device;
};

}  // namespace

SdlAudio::SdlAudio(sky::Log& log, sky::AudioSettings settings)
    : log_(log), settings_(std::move(settings)), mixer_(settings_.mixer) {
  for (const SoundRecipe& r : sound_recipes()) {
    clips_[std::string(r.clip)] = std::make_shared<const std::vector<float>>(synthesise(r));
    tunes_[std::string(r.clip)] = !r.notes.empty();
  }
  gain_ = gain();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!device_) {
    log_.warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

float SdlAudio::clip_length(std::string_view clip) const {
  auto it = settings_.clips.find(clip);
  return it != settings_.clips.end() ? it->second : settings_.default_clip_length;
}

std::shared_ptr<const std::vector<float>> SdlAudio::clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // `skylance validate` rejects such content; should it run anyway, say so once per clip.
  log_.warning("audio: no recipe makes the clip '" + std::string(name) +
               "'; a short blip plays in its place, once, never looped");
  auto samples = std::make_shared<const std::vector<float>>(synthesise(fallback_recipe()));
  clips_[std::string(name)] = samples;
  tunes_[std::string(name)] = false;
  fallbacks_.insert(std::string(name));
  return samples;
}

void SdlAudio::play(sky::VoiceId voice, const sky::PlayRequest& request) {
  Voice v;
  v.samples = clip(request.clip);
  v.volume = std::clamp(request.volume, 0.0f, 1.0f);
  const bool looped = request.loop && !fallbacks_.contains(request.clip);
  const bool tune = tunes_.contains(request.clip) && tunes_.find(request.clip)->second;
  // A one-shot sound plays its samples once; a tune repeats for the clip's catalogue length.
  v.left = looped ? INT64_MAX
           : tune ? static_cast<int64_t>(clip_length(request.clip) * kSampleRate)
                  : static_cast<int64_t>(v.samples->size());
  v.loop = looped || tune;
  DeviceLock lock(device_);
  voices_[voice] = std::move(v);
}

void SdlAudio::stop(sky::VoiceId voice) {
  DeviceLock lock(device_);
  voices_.erase(voice);
}

bool SdlAudio::has_parameter(std::string_view name) const {
  return mixer_.contains(name);
}

bool SdlAudio::set_parameter(std::string_view name, float value) {
  auto it = mixer_.find(name);
  if (it == mixer_.end()) {
    log_.warning("audio: the mixer exposes no parameter '" + std::string(name) + "'");
    return false;
  }
  it->second = value;
  const float g = gain();
  DeviceLock lock(device_);
  gain_ = g;
  return true;
}

float SdlAudio::parameter(std::string_view name) const {
  auto it = mixer_.find(name);
  return it == mixer_.end() ? 0.0f : it->second;
}

float SdlAudio::gain() const {
  // Decibels to amplitude; -80 dB and below is silence, as the settings slider's end means.
  const float db = parameter("volume");
  return db <= -80.0f ? 0.0f : std::pow(10.0f, std::min(db, 20.0f) / 20.0f);
}

size_t SdlAudio::voices() const {
  DeviceLock lock(device_);
  return voices_.size();
}

void SdlAudio::mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const std::vector<float>& s = *v.samples;
    for (int i = 0; i < frames && v.left > 0 && !s.empty(); ++i, --v.left) {
      if (v.position >= s.size()) {
        if (!v.loop) {
          v.left = 0;
          break;
        }
        v.position = 0;
      }
      out[i] += s[v.position++] * v.volume * gain_;
    }
    it = (v.left <= 0 || s.empty()) ? voices_.erase(it) : std::next(it);
  }
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudio*>(self)->mix(reinterpret_cast<float*>(stream),
                                    bytes / static_cast<int>(sizeof(float)));
}

}  // namespace skylance_desktop
