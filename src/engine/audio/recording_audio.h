#pragma once
// The headless audio service: silent, it records every play, stop and mixer change with the game
// clock, for tests and the runner's report. Clip lengths come from the settings' clip catalogue
// (default length for the others); exposed mixer parameters and their start values from the
// settings too.
//
// A headless run may last hours and load hundreds of scenes, so it keeps only what a reader asks
// for: the last `window()` events (1,024 unless asked otherwise), a play count per clip, and the
// voices that may still be sounding. Memory stays bounded however long it runs.

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_service.h"
#include "engine/audio/mixer_parameters.h"
#include "engine/platform/settings.h"

namespace sky {

class Log;
struct Time;

struct AudioEvent {
  enum class Kind { play, stop, parameter };
  Kind kind;
  double time;            // game clock, seconds
  std::string clip;       // play, stop
  float volume = 0.0f;    // play
  bool loop = false;      // play
  std::string source;     // play, stop: scene path of the source's object
  std::string parameter;  // parameter
  float value = 0.0f;     // parameter
};

class RecordingAudio : public AudioService {
 public:
  RecordingAudio(const Time& time, Log& log, AudioSettings settings = {});

  float clip_length(std::string_view clip) const override;
  void play(VoiceId voice, const PlayRequest& request) override;
  void stop(VoiceId voice) override;

  bool has_parameter(std::string_view name) const override;
  bool set_parameter(std::string_view name, float value) override;
  float parameter(std::string_view name) const override;

  // The last window() events, oldest first.
  const std::deque<AudioEvent>& events() const { return events_; }
  static constexpr size_t kDefaultWindow = 1024;
  size_t window() const { return window_; }
  // Keeps the last `events` from now on (0: none); older ones go at once.
  void set_window(size_t events);
  // Plays of `clip` since the start or the last clear(), however many the window holds.
  int play_count(std::string_view clip) const;
  // Forgets the events and the play counts.
  void clear();

 private:
  const Time& time_;
  Log& log_;
  AudioSettings settings_;
  MixerParameters mixer_;
  void record(AudioEvent event);
  void forget_silent_voices();

  struct Voice {
    PlayRequest request;   // what the voice last played
    double started = 0.0;  // game clock, seconds
  };
  std::unordered_map<VoiceId, Voice> voices_;
  size_t voices_after_forget_ = 0;  // how many were left at the last clean-up
  size_t window_ = kDefaultWindow;
  std::deque<AudioEvent> events_;
  std::map<std::string, int, std::less<>> plays_;  // by clip
};

}  // namespace sky
