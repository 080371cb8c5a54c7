/*
 * Tracks a clip's playing state against the game clock and sends matching requests to the audio
 * service. play() notes the start time and length, and is_playing() works out the end from them,
 * so no end-of-clip callback is needed. on_enable() clears played_since_enable_, play() sets it,
 * and on_start() reads it so the clip does not start twice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/platform/missing_service.h"

namespace sky {

AudioSource::AudioSource(std::string clip_, float volume_, bool loop_, bool play_on_create_)
    : clip(std::move(clip_)), volume(volume_), loop(loop_), play_on_create(play_on_create_) {}

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      loop(o.loop),
      play_on_create(o.play_on_create) {}

void AudioSource::reflect(Fields& f) {
  f("clip", clip);
  f("volume", volume);
  f("loop", loop);
  f("play_on_create", play_on_create);
  f.op("play", &AudioSource::play);
  f.op("stop", &AudioSource::stop);
}

AudioService* AudioSource::service() {
  return find_service_or_warn<AudioService>(
      object_world(), "audio: no audio service is provided; audio sources are silent");
}

// The index fills the high half and the generation the low: index 3, generation 2 gives 3 × 2^32 +
// 2.
VoiceId AudioSource::voice() const {
  return (static_cast<VoiceId>(handle().index) << 32) | handle().generation;
}

void AudioSource::play() {
  // A hidden source would never be stopped by hiding it, so it does not start at all.
  if (!is_active_and_enabled()) {
    log().warning("audio: cannot play '" + clip + "' on '" + object().path() +
                  "': the source is inactive or disabled");
    return;
  }
  played_since_enable_ = true;
  AudioService* s = service();
  length_ = s ? s->clip_length(clip) : kDefaultClipLength;
  started_at_ = time().game_clock;
  playing_ = true;
  if (s) s->play(voice(), {clip, std::clamp(volume, 0.0f, 1.0f), loop, object().path()});
}

void AudioSource::stop() {
  // Read before playing_ is cleared, because is_playing() depends on it.
  const bool sounding = is_playing();  // a clip that ended by itself has nothing to stop
  playing_ = false;
  if (!sounding) return;
  if (AudioService* s = object_world().part<ServiceRegistry>().find<AudioService>())
    s->stop(voice());
}

bool AudioSource::is_playing() const {
  // Started at 10 s with a length of 2 s, an unlooped clip plays at 11.9 and has ended at 12.
  return playing_ && (loop || time().game_clock - started_at_ < static_cast<double>(length_));
}

void AudioSource::on_enable() {
  played_since_enable_ = false;
  if (play_on_create) play();
}

void AudioSource::on_start() {
  if (play_on_create && !played_since_enable_) play();
}

void AudioSource::on_disable() {
  stop();
}

}  // namespace sky
