#include "game/spawning/DirectionalWaveSpawner.h"

#include <algorithm>
#include <string>

#include "game/spawning/PathBinding.h"

namespace skylance {
namespace {

// How many entries of each array a phase table reads.
struct TableSizes {
  size_t points = 0, enemies = 0, paths = 0, phases = 0;
};

TableSizes sizes_of(std::span<const WavePhase> table) {
  TableSizes n;
  n.phases = table.size();
  auto note = [&n](const WaveCopy& c, size_t& templates) {
    templates = std::max(templates, static_cast<size_t>(c.source) + 1);
    n.points =
        std::max({n.points, static_cast<size_t>(c.point) + 1, static_cast<size_t>(c.parent + 1)});
  };
  for (const WavePhase& phase : table) {
    if (phase.draws_position()) n.points = std::max<size_t>(n.points, 1);  // y and z of point 0
    for (const WaveCopy& c : phase.paths) note(c, n.paths);
    for (const WaveCopy& c : phase.enemies) note(c, n.enemies);
  }
  return n;
}

}  // namespace

bool WavePhase::draws_position() const {
  auto drawn = [](const WaveCopy& c) { return c.drawn; };
  return std::any_of(paths.begin(), paths.end(), drawn) ||
         std::any_of(enemies.begin(), enemies.end(), drawn);
}

void DirectionalWaveSpawner::reflect_templates(sky::Fields& f) {
  const TableSizes n = sizes_of(phases());
  f("spawnposition", spawnposition);
  f("enemy", enemy);
  f("waypoints", waypoints);
  f.need_min_size("spawnposition", n.points);
  f.need_min_size("enemy", n.enemies);
  f.need_min_size("waypoints", n.paths);
}

void DirectionalWaveSpawner::reflect_waits(sky::Fields& f) {
  const TableSizes n = sizes_of(phases());
  f("startwait", startwait);
  f("wavewait", wavewait);
  f("SpawnWait", SpawnWait);
  f.need_min_size("wavewait", n.phases);
  f.need_min_size("SpawnWait", n.phases);
}

void DirectionalWaveSpawner::on_start() {
  if (check_arrays()) start_routine(SpawnWaves());
}

// Content loading refuses short arrays; a spawner built in code is checked here, so that the
// routine never reads past an array.
bool DirectionalWaveSpawner::check_arrays() {
  const TableSizes n = sizes_of(phases());
  const struct {
    const char* field;
    size_t has, needs;
  } arrays[] = {{"spawnposition", spawnposition.size(), n.points},
                {"enemy", enemy.size(), n.enemies},
                {"waypoints", waypoints.size(), n.paths},
                {"wavewait", wavewait.size(), n.phases},
                {"SpawnWait", SpawnWait.size(), n.phases}};
  bool ok = true;
  for (const auto& a : arrays) {
    if (a.has >= a.needs) continue;
    log().error(std::string(type_name()) + " on '" + object().path() + "': '" + a.field +
                "' needs at least " + std::to_string(a.needs) + " entries, has " +
                std::to_string(a.has) + "; it spawns nothing");
    ok = false;
  }
  return ok;
}

sky::Routine DirectionalWaveSpawner::SpawnWaves() {
  co_await sky::wait_seconds(static_cast<float>(startwait));
  const std::span<const WavePhase> table = phases();
  for (;;) {
    for (size_t k = 0; k < table.size(); ++k) {
      const WavePhase& phase = table[k];
      if (phase.draws_position()) position = draw_path_position();
      std::vector<MadePath> made;
      for (const WaveCopy& copy : phase.paths)
        if (sky::Object* path = place(waypoints, copy)) made.push_back({copy.parent, path->ref()});
      for (int i = 0; i < this->*phase.count; ++i) {
        for (const WaveCopy& copy : phase.enemies)
          if (sky::Object* made_enemy = place(enemy, copy)) hand_path(*made_enemy, copy, made);
        co_await sky::wait_seconds(SpawnWait[k]);
      }
      co_await sky::wait_seconds(wavewait[k]);
    }
  }
}

sky::Object* DirectionalWaveSpawner::place(const std::vector<sky::Ref<sky::Object>>& templates,
                                           const WaveCopy& copy) {
  const sky::Object* original = templates[static_cast<size_t>(copy.source)].get();
  const sky::Object* point = spawnposition[static_cast<size_t>(copy.point)].get();
  if (!original || !point) return nullptr;  // an entry authored as null, or a point destroyed
  const sky::Ref<sky::Object> parent =
      copy.parent >= 0 ? spawnposition[static_cast<size_t>(copy.parent)] : sky::Ref<sky::Object>();
  return &world().instantiate(*original, copy.drawn ? position : point->position(),
                              point->rotation(), parent);
}

// An enemy that follows a path is offered the one its phase made under its own spawn point, or
// else the phase's last: the path laid out where it appears, not an older copy elsewhere.
void DirectionalWaveSpawner::hand_path(sky::Object& made_enemy, const WaveCopy& copy,
                                       const std::vector<MadePath>& made) {
  PathBinding* follower = made_enemy.get<PathBinding>();
  if (!follower || made.empty()) return;
  const auto under_same_point = std::find_if(
      made.begin(), made.end(), [&copy](const MadePath& p) { return p.parent == copy.parent; });
  follower->prefer_path(under_same_point != made.end() ? under_same_point->path : made.back().path);
}

// x is a whole number of world units from 0 to the number of spawn points − 1 (not a spawn
// point's x); y and z are spawn point 0's.
glm::vec3 DirectionalWaveSpawner::draw_path_position() {
  const int x = world().random().range(0, static_cast<int>(spawnposition.size()));
  const sky::Object* first = spawnposition.front().get();
  const glm::vec3 base = first ? first->position() : glm::vec3(0.0f);
  return {static_cast<float>(x), base.y, base.z};
}

}  // namespace skylance
