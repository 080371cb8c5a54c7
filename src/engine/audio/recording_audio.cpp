#include "engine/audio/recording_audio.h"

#include <iterator>

#include "engine/core/time.h"
#include "engine/log/log.h"

namespace sky {

// `mixer_` is copied from the member `settings_`, because the argument has been moved from;
// `settings_` must therefore stay declared before it.
RecordingAudio::RecordingAudio(const Time& time, Log& log, AudioSettings settings)
    : time_(time), log_(log), settings_(std::move(settings)), mixer_(settings_.mixer) {}

float RecordingAudio::clip_length(std::string_view clip) const {
  auto it = settings_.clips.find(clip);
  return it == settings_.clips.end() ? settings_.default_clip_length : it->second;
}

void RecordingAudio::play(VoiceId voice, const PlayRequest& r) {
  // Every voice of a scene is new after a scene load: forget the ones that ended by themselves
  // once they have doubled since the last clean-up, which keeps each play's share constant.
  if (voices_.size() >= 2 * voices_after_forget_ + 64) forget_silent_voices();
  voices_[voice] = {r, time_.game_clock};
  auto counted = plays_.find(r.clip);
  if (counted == plays_.end()) counted = plays_.emplace(r.clip, 0).first;
  ++counted->second;
  record({AudioEvent::Kind::play, time_.game_clock, r.clip, r.volume, r.loop, r.source, "", 0.0f});
}

void RecordingAudio::stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  const PlayRequest& r = it->second.request;
  record({AudioEvent::Kind::stop, time_.game_clock, r.clip, 0.0f, false, r.source, "", 0.0f});
  voices_.erase(it);
}

// A clip that has ended is never stopped (its source knows it is silent), so its voice would
// otherwise be kept for ever.
void RecordingAudio::forget_silent_voices() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    const Voice& v = it->second;
    const bool ended = !v.request.loop && time_.game_clock - v.started >=
                                              static_cast<double>(clip_length(v.request.clip));
    it = ended ? voices_.erase(it) : std::next(it);
  }
  voices_after_forget_ = voices_.size();
}

void RecordingAudio::record(AudioEvent event) {
  if (window_ == 0) return;
  if (events_.size() == window_) events_.pop_front();
  events_.push_back(std::move(event));
}

void RecordingAudio::set_window(size_t events) {
  window_ = events;
  while (events_.size() > window_) events_.pop_front();
}

void RecordingAudio::clear() {
  events_.clear();
  plays_.clear();
}

bool RecordingAudio::has_parameter(std::string_view name) const {
  return mixer_.contains(name);
}

bool RecordingAudio::set_parameter(std::string_view name, float value) {
  if (!mixer_.set(name, value, log_)) return false;
  record({AudioEvent::Kind::parameter, time_.game_clock, "", 0.0f, false, "", std::string(name),
          value});
  return true;
}

float RecordingAudio::parameter(std::string_view name) const {
  return mixer_.get(name);
}

int RecordingAudio::play_count(std::string_view clip) const {
  const auto it = plays_.find(clip);
  return it == plays_.end() ? 0 : it->second;
}

}  // namespace sky
