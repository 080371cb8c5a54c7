/*
 * Derives the play state from a flag and a start time on the game clock, so nothing has to count
 * down each tick.
 */
#include "engine/render/particle_effect.h"

namespace sky {

ParticleEffect::ParticleEffect(const ParticleEffect& o)
    : Component(o), duration(o.duration), loop(o.loop), play_on_create(o.play_on_create) {}

void ParticleEffect::reflect(Fields& f) {
  f("duration", duration);
  f("loop", loop);
  f("play_on_create", play_on_create);
  f.op("play", &ParticleEffect::play);
  f.op("stop", &ParticleEffect::stop);
}

void ParticleEffect::play() {
  if (is_playing() || !is_active_and_enabled()) return;
  playing_ = true;
  started_at_ = time().game_clock;
}

void ParticleEffect::stop() {
  playing_ = false;
}

bool ParticleEffect::is_playing() const {
  // Once the duration has passed this is false although playing_ is still set; play() asks here,
  // not the flag, and so can start a finished effect again.
  return playing_ && (loop || time().game_clock - started_at_ < static_cast<double>(duration));
}

float ParticleEffect::elapsed() const {
  return is_playing() ? static_cast<float>(time().game_clock - started_at_) : 0.0f;
}

void ParticleEffect::on_enable() {
  if (play_on_create) play();
}

void ParticleEffect::on_disable() {
  stop();
}

}  // namespace sky
