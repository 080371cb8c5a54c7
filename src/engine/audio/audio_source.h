#pragma once
// A sound source on an object: one clip, played from the start on its own voice of the audio
// service. Playing time is game time; a clip ends `clip_length` seconds (from the audio
// service, 1 s without one) after it started, unless it loops. Deactivating or destroying the
// object stops it. Without an audio service the source is silent (one warning per world) but
// keeps its playing state, so game code behaves the same.
//
// play_on_create plays the clip when the source is created or enabled. A source added at run
// time whose flag is set just after add<AudioSource>() (too late for its creation hook) plays
// before its first frame instead; passing the fields to add<AudioSource>(clip, volume, loop,
// play_on_create) plays it at once.

#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/object_world.h"

namespace sky {

class AudioSource : public Component {
  SKY_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  AudioSource(std::string clip, float volume, bool loop, bool play_on_create);
  // A copy takes the authored fields; it is not playing.
  AudioSource(const AudioSource& other);

  std::string clip;
  float volume = 1.0f;  // 0..1, read when play() starts the clip
  bool loop = false;
  bool play_on_create = false;

  // From the start; a playing source starts over. On an inactive object or a disabled source
  // nothing plays (a warning says so).
  void play();
  void stop();
  bool is_playing() const;

  void reflect(Fields& f) override;
  void on_enable() override;
  void on_start() override;
  void on_disable() override;

 private:
  AudioService* service();
  VoiceId voice() const;

  bool playing_ = false;
  bool played_since_enable_ = false;
  double started_at_ = 0.0;  // game clock
  float length_ = kDefaultClipLength;
};

}  // namespace sky
