/*
 * Stands in for real sound by appending plays, stops and parameter changes to one event list,
 * stamped with the game clock. A voice table supplies the clip and source that a stop event names.
 */
#include "engine/audio/recording_audio.h"

#include <algorithm>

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
  // Replaces the voice's earlier request without recording a stop for it.
  voices_[voice] = r;
  events_.push_back(
      {AudioEvent::Kind::play, time_.game_clock, r.clip, r.volume, r.loop, r.source, "", 0.0f});
}

void RecordingAudio::stop(VoiceId voice) {
  auto it = voices_.find(voice);
  // A voice that never played, or was already stopped, leaves no event.
  if (it == voices_.end()) return;
  events_.push_back({AudioEvent::Kind::stop, time_.game_clock, it->second.clip, 0.0f, false,
                     it->second.source, "", 0.0f});
  voices_.erase(it);
}

bool RecordingAudio::has_parameter(std::string_view name) const {
  return mixer_.contains(name);
}

bool RecordingAudio::set_parameter(std::string_view name, float value) {
  auto it = mixer_.find(name);
  if (it == mixer_.end()) {
    log_.warning("audio: the mixer exposes no parameter '" + std::string(name) + "'");
    return false;
  }
  it->second = value;
  events_.push_back({AudioEvent::Kind::parameter, time_.game_clock, "", 0.0f, false, "",
                     std::string(name), value});
  return true;
}

float RecordingAudio::parameter(std::string_view name) const {
  auto it = mixer_.find(name);
  return it == mixer_.end() ? 0.0f : it->second;
}

// Counts from the event list, so clear() sets it back to 0.
int RecordingAudio::play_count(std::string_view clip) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.kind == AudioEvent::Kind::play && e.clip == clip;
  }));
}

}  // namespace sky
