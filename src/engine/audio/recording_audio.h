#pragma once
// The headless audio service: silent, it records every play, stop and mixer change with the game
// clock, for tests and the runner's report. Clip lengths come from the settings' clip catalogue
// (default length for the others); exposed mixer parameters and their start values from the
// settings too.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_service.h"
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

  const std::vector<AudioEvent>& events() const { return events_; }
  // Plays of `clip` so far.
  int play_count(std::string_view clip) const;
  void clear() { events_.clear(); }

 private:
  const Time& time_;
  Log& log_;
  AudioSettings settings_;
  std::map<std::string, float, std::less<>> mixer_;
  std::unordered_map<VoiceId, PlayRequest> voices_;  // what each voice last played
  std::vector<AudioEvent> events_;
};

}  // namespace sky
