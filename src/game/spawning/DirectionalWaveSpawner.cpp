#include "game/spawning/DirectionalWaveSpawner.h"

#include <algorithm>
#include <set>
#include <string>

#include "game/spawning/PathBinding.h"

namespace skylance {
namespace {

// Which entries of each array a phase table reads.
struct TableReads {
  std::set<size_t> points, enemies, paths;
  size_t phases = 0;
};

TableReads reads_of(std::span<const WavePhase> table) {
  TableReads r;
  r.phases = table.size();
  auto note = [&r](const WaveCopy& c, std::set<size_t>& templates) {
    templates.insert(static_cast<size_t>(c.source));
    r.points.insert(static_cast<size_t>(c.point));
    if (c.parent >= 0) r.points.insert(static_cast<size_t>(c.parent));
  };
  for (const WavePhase& phase : table) {
    if (phase.draws_position()) r.points.insert(0);  // y and z of point 0
    for (const WaveCopy& c : phase.paths) note(c, r.paths);
    for (const WaveCopy& c : phase.enemies) note(c, r.enemies);
  }
  return r;
}

// How many entries an array must hold: one past the last entry read.
size_t needed(const std::set<size_t>& read) {
  return read.empty() ? 0 : *read.rbegin() + 1;
}

// The entries below that which the table never reads (the back spawner's `waypoints`[1] and [2]):
// content may leave them null.
std::vector<size_t> unread(const std::set<size_t>& read) {
  std::vector<size_t> out;
  for (size_t i = 0; i < needed(read); ++i)
    if (!read.count(i)) out.push_back(i);
  return out;
}

}  // namespace

bool WavePhase::draws_position() const {
  auto drawn = [](const WaveCopy& c) { return c.drawn; };
  return std::any_of(paths.begin(), paths.end(), drawn) ||
         std::any_of(enemies.begin(), enemies.end(), drawn);
}

void DirectionalWaveSpawner::reflect_templates(sky::Fields& f) {
  const TableReads r = reads_of(phases());
  f("spawnposition", spawnposition);
  f("enemy", enemy);
  f("waypoints", waypoints);
  f.need_min_size("spawnposition", needed(r.points));
  f.need_min_size("enemy", needed(r.enemies));
  f.need_min_size("waypoints", needed(r.paths));
  f.allow_unset_entries("spawnposition", unread(r.points));
  f.allow_unset_entries("enemy", unread(r.enemies));
  f.allow_unset_entries("waypoints", unread(r.paths));
}

void DirectionalWaveSpawner::reflect_waits(sky::Fields& f) {
  const size_t phase_count = phases().size();
  f("startwait", startwait);
  f("wavewait", wavewait);
  f("SpawnWait", SpawnWait);
  f.need_min_size("wavewait", phase_count);
  f.need_min_size("SpawnWait", phase_count);
}

void DirectionalWaveSpawner::on_start() {
  if (check_arrays()) start_routine(SpawnWaves());
}

// Content loading refuses short arrays and unset entries; a spawner built in code is checked
// here, so that the routine never reads past an array and no copy is left out unsaid.
bool DirectionalWaveSpawner::check_arrays() {
  const TableReads r = reads_of(phases());
  const std::string who = std::string(type_name()) + " on '" + object().path() + "': ";
  const struct {
    const char* field;
    size_t has, needs;
  } sizes[] = {{"spawnposition", spawnposition.size(), needed(r.points)},
               {"enemy", enemy.size(), needed(r.enemies)},
               {"waypoints", waypoints.size(), needed(r.paths)},
               {"wavewait", wavewait.size(), r.phases},
               {"SpawnWait", SpawnWait.size(), r.phases}};
  bool ok = true;
  for (const auto& a : sizes) {
    if (a.has >= a.needs) continue;
    log().error(who + "'" + a.field + "' needs at least " + std::to_string(a.needs) +
                " entries, has " + std::to_string(a.has) + "; it spawns nothing");
    ok = false;
  }
  if (!ok) return false;
  const struct {
    const char* field;
    const std::vector<sky::Ref<sky::Object>>& refs;
    const std::set<size_t>& read;
  } refs[] = {{"spawnposition", spawnposition, r.points},
              {"enemy", enemy, r.enemies},
              {"waypoints", waypoints, r.paths}};
  for (const auto& a : refs)
    for (size_t i : a.read)
      if (!a.refs[i])
        log().error(who + "'" + a.field + "[" + std::to_string(i) +
                    "]' is not set; the copies it is for are not made");
  return true;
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
  if (!original || !point) return nullptr;  // reported at start (or a point destroyed since)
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
  // The upper bound is exclusive: six spawn points give an x from 0 to 5.
  const int x = world().random().range(0, static_cast<int>(spawnposition.size()));
  const sky::Object* first = spawnposition.front().get();
  const glm::vec3 base = first ? first->position() : glm::vec3(0.0f);
  return {static_cast<float>(x), base.y, base.z};
}

}  // namespace skylance
