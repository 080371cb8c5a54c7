#pragma once
// A particle effect's play state; the front-end draws it while it plays. An effect plays for
// `duration` seconds of game time, or until stopped when it loops. Deactivating the object
// stops it.

#include "engine/core/object_world.h"

namespace sky {

class ParticleEffect : public Component {
  SKY_COMPONENT(ParticleEffect)
 public:
  ParticleEffect() = default;
  // A copy takes the authored fields; it is not playing until created or played.
  ParticleEffect(const ParticleEffect& other);

  float duration = 1.0f;  // seconds of game time
  bool loop = false;
  bool play_on_create = true;  // plays when created or enabled

  // Starts from the beginning unless it is playing already (then it goes on). Nothing while its
  // object is inactive: an effect hidden while playing would never be stopped.
  void play();
  void stop();
  bool is_playing() const;
  // Seconds of game time since it started; 0 when not playing.
  float elapsed() const;

  void reflect(Fields& f) override;
  void on_enable() override;
  void on_disable() override;

 private:
  bool playing_ = false;
  double started_at_ = 0.0;  // game clock
};

}  // namespace sky
