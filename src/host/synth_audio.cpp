/*
 * Keeps a set of playing voices and adds them into a mono buffer on request. play() prepares a
 * voice from the cached clips and puts it in voices_; mix() and skip() advance the voices through
 * mix_locked() and drop those that have ended. The voices, gain and output rate are shared with
 * the mixing side and change under VoicesLock, while the clip tables are used only on the calling
 * side and stay outside it. A voice shares ownership of its samples, so mixing needs no table
 * lookup.
 */
#include "host/synth_audio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/sound_recipes.h"
#include "engine/log/log.h"
#include "engine/math/det_math.h"

namespace skylance_host {

using skylance_app::fallback_recipe;
using skylance_app::kSampleRate;
using skylance_app::sound_recipes;
using skylance_app::SoundRecipe;
using skylance_app::synthesise;

// Holds the voices' lock for a scope and releases it on every way out. It takes a const object so
// that const methods such as voices() can lock too.
struct SynthAudio::VoicesLock {
  explicit VoicesLock(const SynthAudio& a) : audio(a) { audio.lock_voices(); }
  ~VoicesLock() { audio.unlock_voices(); }
  const SynthAudio& audio;
};

SynthAudio::SynthAudio(sky::Log& log, sky::AudioSettings settings)
    : log_(log),
      settings_(std::move(settings)),
      mixer_(settings_.mixer),
      output_rate_(kSampleRate) {
  for (const SoundRecipe& r : sound_recipes()) {
    clips_[std::string(r.clip)] = std::make_shared<const std::vector<float>>(synthesise(r));
    tunes_[std::string(r.clip)] = !r.notes.empty();
  }
  // No lock is taken: during construction a virtual call would not reach a subclass's hooks.
  gain_ = gain();
}

// Comes from the settings and not from the synthesised samples, whose length may differ.
float SynthAudio::clip_length(std::string_view clip) const {
  auto it = settings_.clips.find(clip);
  return it != settings_.clips.end() ? it->second : settings_.default_clip_length;
}

// Storing the fallback under the missing name makes the next request hit the cache, so the warning
// appears once per clip.
std::shared_ptr<const std::vector<float>> SynthAudio::clip(std::string_view name) {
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

void SynthAudio::play(sky::VoiceId voice, const sky::PlayRequest& request) {
  Voice v;
  // Has to come first: for an unknown clip this call fills the fallbacks_ and tunes_ entries read
  // below. Any synthesis also happens before the lock, so it does not hold up the mixing thread.
  v.samples = clip(request.clip);
  v.volume = std::clamp(request.volume, 0.0f, 1.0f);
  const bool looped = request.loop && !fallbacks_.contains(request.clip);
  const bool tune = tunes_.contains(request.clip) && tunes_.find(request.clip)->second;
  // A one-shot sound plays its samples once; a tune repeats for the clip's catalogue length.
  v.left = looped ? std::numeric_limits<double>::infinity()
           : tune
               ? static_cast<double>(static_cast<int64_t>(clip_length(request.clip) * kSampleRate))
               : static_cast<double>(v.samples->size());
  // A tune wraps like a loop but is bounded by `left`: an 8 s tune with a catalogue length of 20 s
  // plays two and a half times.
  v.loop = looped || tune;
  VoicesLock lock(*this);
  // A voice id that is already playing is replaced and starts from the beginning.
  voices_[voice] = std::move(v);
}

void SynthAudio::stop(sky::VoiceId voice) {
  VoicesLock lock(*this);
  voices_.erase(voice);
}

bool SynthAudio::has_parameter(std::string_view name) const {
  return mixer_.contains(name);
}

bool SynthAudio::set_parameter(std::string_view name, float value) {
  if (!mixer_.set(name, value, log_)) return false;
  // Worked out before the lock, so the lock covers just the assignment.
  const float g = gain();
  VoicesLock lock(*this);
  gain_ = g;
  return true;
}

float SynthAudio::parameter(std::string_view name) const {
  return mixer_.get(name);
}

float SynthAudio::gain() const {
  // Decibels to amplitude; -80 dB and below is silence, as the settings slider's end means.
  const float db = parameter("volume");
  // 0 dB gives 1, -20 dB gives 0.1, and anything above 20 dB is held at a factor of 10.
  return db <= -80.0f ? 0.0f : sky::pow(10.0f, std::min(db, 20.0f) / 20.0f);
}

void SynthAudio::set_output_rate(int samples_per_second) {
  VoicesLock lock(*this);
  output_rate_ = std::max(samples_per_second, 8000);
}

// Ended voices are removed only while mixing or skipping, so the count does not fall by time
// alone.
size_t SynthAudio::voices() const {
  VoicesLock lock(*this);
  return voices_.size();
}

void SynthAudio::mix(float* out, int frames) {
  VoicesLock lock(*this);
  mix_locked(out, frames);
}

void SynthAudio::skip(int frames) {
  VoicesLock lock(*this);
  // Skipping runs the real mix into a scratch buffer, so positions, loops and endings advance just
  // as if the samples had been heard.
  scratch_.resize(static_cast<size_t>(std::max(frames, 0)));
  mix_locked(scratch_.data(), frames);
}

// At the clips' own rate each output sample is one clip sample exactly (the fraction stays 0).
void SynthAudio::mix_locked(float* out, int frames) {
  // Clip samples per output sample: clips at 44100 read at 48000 move by 0.91875 each time. `left`
  // shrinks by the same step, so durations hold at any output rate.
  const double step = static_cast<double>(kSampleRate) / output_rate_;
  std::fill(out, out + frames, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const std::vector<float>& s = *v.samples;
    const double size = static_cast<double>(s.size());
    for (int i = 0; i < frames && v.left > 0.0 && !s.empty(); ++i, v.left -= step) {
      if (v.position >= size) {
        if (!v.loop) {
          v.left = 0.0;
          break;
        }
        // Subtracting keeps the fraction past the end, so a loop does not drift; resetting to 0
        // would lose it.
        v.position -= size;
      }
      const size_t at = static_cast<size_t>(v.position);
      const float f = static_cast<float>(v.position - static_cast<double>(at));
      // Past the last sample a loop blends towards its first one, while a one-shot holds its last.
      const size_t next = at + 1 < s.size() ? at + 1 : (v.loop ? 0 : at);
      const float sample = f == 0.0f ? s[at] : s[at] + (s[next] - s[at]) * f;
      out[i] += sample * v.volume * gain_;
      v.position += step;
    }
    // An empty clip is dropped at once, even when looped, as its `left` would never run down.
    it = (v.left <= 0.0 || s.empty()) ? voices_.erase(it) : std::next(it);
  }
  // Clamped after summing, so loud voices may cancel each other before the limit applies.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace skylance_host
