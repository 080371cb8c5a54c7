#pragma once
// What the four directional wave spawners share (`WaveSpawnerFront`, `WaveSpawnerRight`,
// `WaveSpawnLeft`, `WaveSpawnerBack`): one endless routine, `SpawnWaves`, driven by each
// spawner's phase table. After a start wait of `startwait` seconds, phase k in turn
//   1. makes its path copies (the preparation step), in the same frame as its first creation;
//   2. makes its creation `count` times (read afresh at every comparison), waiting
//      `SpawnWait`[k] seconds after each;
//   3. waits `wavewait`[k] seconds;
// and after the last phase the cycle starts again at the first, for ever. A phase whose count is
// 0 still makes its path copies and waits `wavewait`[k]. Deactivating the spawner's object ends
// the routine for good. The spawners only copy templates and set nothing on what they create,
// but for one hint: an enemy that follows a path is offered the path its phase made (see
// PathBinding), so that it flies the track laid out where it appears.

#include <glm/vec3.hpp>
#include <span>
#include <utility>
#include <vector>

#include "engine/world/world.h"

namespace skylance {

class DirectionalWaveSpawner;

// One copy a phase makes, of entry `source` of `enemy` (a creation) or `waypoints` (a path).
struct WaveCopy {
  int source;
  int point;   // the spawn point whose position and rotation the copy takes
  bool drawn;  // at the phase's drawn path position instead of the point's position
  int parent;  // the spawn point it becomes a child of (keeping its placement); -1: none
};

// One row of a phase table. A phase with a copy at the drawn path position draws a new position
// at its start, before its path copies.
struct WavePhase {
  // `count_field` is a count of the derived spawner, read through the base by the routine.
  template <class Spawner>
  WavePhase(int Spawner::*count_field, std::vector<WaveCopy> path_copies,
            std::vector<WaveCopy> enemy_copies)
      : count(static_cast<int DirectionalWaveSpawner::*>(count_field)),
        paths(std::move(path_copies)),
        enemies(std::move(enemy_copies)) {}

  int DirectionalWaveSpawner::*count;  // creations in the phase
  std::vector<WaveCopy> paths;         // the preparation step: copies of `waypoints` entries
  std::vector<WaveCopy> enemies;       // one creation: copies of `enemy` entries, in order
  bool draws_position() const;
};

// Table entries, read as the wave design says them.
namespace wave {
// A copy at spawn point `p`, free in the world.
inline WaveCopy at(int source, int p) {
  return {source, p, false, -1};
}
// A copy at spawn point `p`, as a child of it.
inline WaveCopy under(int source, int p) {
  return {source, p, false, p};
}
// A copy at the drawn path position with spawn point `p`'s rotation, as a child of `p`.
inline WaveCopy drawn(int source, int p) {
  return {source, p, true, p};
}
}  // namespace wave

class DirectionalWaveSpawner : public sky::Component {
  SKY_COMPONENT_BASE(DirectionalWaveSpawner)
 public:
  std::vector<sky::Ref<sky::Object>> spawnposition;  // spawn points
  std::vector<sky::Ref<sky::Object>> enemy;          // enemy templates by kind
  std::vector<sky::Ref<sky::Object>> waypoints;      // path templates
  int startwait = 0;                                 // whole seconds, once before the first phase
  std::vector<float> wavewait;                       // seconds after phase k (entry k)
  std::vector<float> SpawnWait;  // seconds after each creation of phase k (entry k)

  void on_start() override;

 protected:
  virtual std::span<const WavePhase> phases() const = 0;

  // The fields before and after the count fields, with the array sizes the table needs.
  void reflect_templates(sky::Fields& f);
  void reflect_waits(sky::Fields& f);

  glm::vec3 position{0.0f};  // the random path position last drawn (phases that draw one)

 private:
  // A path copy the running phase made, and the spawn point it is a child of (-1: none).
  struct MadePath {
    int parent;
    sky::Ref<sky::Object> path;
  };

  sky::Routine SpawnWaves();
  // The copy made, or null when its template or point is missing.
  sky::Object* place(const std::vector<sky::Ref<sky::Object>>& templates, const WaveCopy& copy);
  void hand_path(sky::Object& made_enemy, const WaveCopy& copy, const std::vector<MadePath>& made);
  glm::vec3 draw_path_position();
  bool check_arrays();
};

}  // namespace skylance
