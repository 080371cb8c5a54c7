#pragma once
// The game's two camera shakes, each one call of the camera shaker: magnitude, noise swings per
// second, and seconds of game time to rise and to fade.

#include "engine/fx/camera_shaker.h"

namespace skylance {

struct CameraShake {
  float magnitude, roughness, fade_in, fade_out;

  void on(sky::CameraShaker& shaker) const {
    shaker.shake_once(magnitude, roughness, fade_in, fade_out);
  }
};

// A ram, the ship's death, an enemy's destruction, a shock wave.
inline constexpr CameraShake kHitShake{3.0f, 4.0f, 0.3f, 1.0f};
// A single-body boss's destruction.
inline constexpr CameraShake kBossShake{4.0f, 5.0f, 0.4f, 2.0f};

}  // namespace skylance
