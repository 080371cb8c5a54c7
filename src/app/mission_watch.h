#pragma once
// What the runner knows of the mission being played, read after every tick through the game's own
// components, as the player would see it on screen:
//   - completed: a completion panel (`LevelComplete`) is showing; its star flags are the stars;
//   - failed: the failure panel of the `GameController` (`GameOverPanel`) is showing;
//   - the score, its best, the coins collected and the kills by kind are the controller's counters;
//   - the hits taken and the lowest hull are the ship's hull's, kept after the ship is lost.
// The figures are those of the last mission scene played: a menu loaded after it leaves them as
// they were, the next scene with a controller or a completion panel starts them afresh. The first
// outcome of a scene stays (a ship lost under the completion panel does not undo the completion).

#include <cstdint>

namespace sky {
class World;
}

namespace skylance_app {

enum class Outcome { running, completed, failed };
const char* outcome_name(Outcome outcome);  // "running", "completed", "failed"

struct MissionFigures {
  bool mission = false;  // a scene with a game controller or a completion panel was played
  Outcome outcome = Outcome::running;
  float score = 0.0f;
  float best = 0.0f;    // the controller's best of its mode
  float coins = 0.0f;   // Sparkz collected in the mission
  int stars = 0;        // awarded on the completion panel
  float reward = 0.0f;  // the completion panel's total: coins collected plus the bonuses paid
  float minidrone_kills = 0.0f;
  float helicopter_kills = 0.0f;
  float airjet_kills = 0.0f;
  float total_kills = 0.0f;
  // The ship that flies: its catalogue index (-1: none seen) and damage per shot.
  float ship_index = -1.0f;
  float ship_damage = 0.0f;
  // The ship's hull: hits taken (shots and rams), its full points and the lowest it fell to
  // (below 0 once the ship is lost).
  int hits = 0;
  float full_hull = 0.0f;
  float lowest_hull = 0.0f;
};

class MissionWatch {
 public:
  // After a tick. `scene_changed`: a scene became active in that tick; its components have not
  // started yet (a failure panel authored visible is hidden only when its controller starts), so
  // the new scene is read from the next tick on.
  void after_tick(sky::World& world, bool scene_changed);
  const MissionFigures& figures() const { return figures_; }
  // The tick in which the outcome was first seen; -1 while running.
  int64_t outcome_frame() const { return outcome_frame_; }

 private:
  MissionFigures figures_;
  bool fresh_scene_ = true;
  int64_t outcome_frame_ = -1;
};

}  // namespace skylance_app
