#pragma once
// What audio sources talk to: clip lengths, playing and stopping voices, and the mixer's exposed
// parameters. The front-end plays real sound; the headless RecordingAudio records what played.

#include <cstdint>
#include <string>
#include <string_view>

namespace sky {

// One voice per audio source: playing on a voice replaces what that voice was playing.
using VoiceId = uint64_t;

// The length of a clip when no audio service says otherwise, in seconds.
inline constexpr float kDefaultClipLength = 1.0f;

struct PlayRequest {
  std::string clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  std::string source;  // the scene path of the source's object, for records and messages
};

class AudioService {
 public:
  virtual ~AudioService() = default;

  // Seconds; clips the service does not know get its default length.
  virtual float clip_length(std::string_view clip) const = 0;
  // From the start of the clip, cutting whatever the voice was playing.
  virtual void play(VoiceId voice, const PlayRequest& request) = 0;
  virtual void stop(VoiceId voice) = 0;

  // The mixer. Only parameters the mixer exposes can be set: others return false.
  virtual bool has_parameter(std::string_view name) const = 0;
  virtual bool set_parameter(std::string_view name, float value) = 0;
  virtual float parameter(std::string_view name) const = 0;  // 0 when not exposed
};

}  // namespace sky
