#pragma once
// The survival run's difficulty ramp: `DifficultyLevels` steps, the first at once and one more
// every `waitTimeToNextlevel` seconds of game time. Each step makes the four hazard streams
// send more enemies, sooner, faster, tougher and harder-hitting (the table in the .cpp), and
// shows the step number.

#include "engine/core/routine.h"
#include "engine/ui/label.h"
#include "engine/world/world.h"
#include "game/spawning/AirjetSpawner.h"
#include "game/spawning/DroneSpawner.h"
#include "game/spawning/asteroidSpawner.h"
#include "game/spawning/helicopterSpawner.h"

namespace skylance {

class ArcadeDifficulty : public sky::Component {
  SKY_COMPONENT(ArcadeDifficulty)
 public:
  sky::Ref<sky::Label> DifficultyShower;
  float DifficultyLevels = 0.0f;     // steps in all
  float waitTimeToNextlevel = 0.0f;  // seconds between steps

  void reflect(sky::Fields& f) override;
  void on_start() override;

 private:
  sky::Routine DifficultyBooster();
  void Step();

  sky::Ref<helicopterSpawner> _helicopterSpawner;
  sky::Ref<AirjetSpawner> _AirjetSpawner;
  sky::Ref<DroneSpawner> _DroneSpawner;
  sky::Ref<asteroidSpawner> _AsteroidSpawner;
  float MAXIMUMlevel = 0.0f;
  float index = 0.0f;  // steps applied so far
};

}  // namespace skylance
