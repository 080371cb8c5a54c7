// Whole missions flown by the autopilot, as `skylance run N` flies them, watching every path
// follower: none may lose its path while it is alive (a drone leaving its track in mid-air) or
// start without one.

#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "app/autopilot.h"
#include "app/mission_watch.h"
#include "app/save_setup.h"
#include "app/scene_choice.h"
#include "engine/content/scene_manager.h"
#include "engine/platform/headless_services.h"
#include "engine/platform/settings.h"
#include "game/spawning/PathFollower.h"
#include "game/spawning/WaypointsSentinel.h"

namespace skylance_app {
namespace {

struct PathLosses {
  int followers = 0;  // every path follower that started in the mission
  int lost = 0;       // bound to a path that was removed while it was alive
  int never = 0;      // found no path when it started
};

// What became of each follower's path: seen once before it started, then bound or not.
class PathWatch {
 public:
  template <class Follower>
  void look(const sky::World& world, PathLosses& out) {
    for (Follower* f : world.find_components<Follower>()) {
      const sky::Handle id = f->handle();
      Seen& seen = seen_[key(id)];
      const bool has_path = static_cast<bool>(f->_ParentWaypoint);
      // The first look is before its start, with the template's values; by the second it has
      // bound, and its list says so even if the path went in that same tick.
      if (++seen.looks == 2) {
        ++out.followers;
        seen.bound = !f->Waypoints.empty();
        if (!seen.bound) ++out.never;
      }
      if (seen.looks >= 2 && seen.bound && !has_path && !seen.lost) {
        seen.lost = true;
        ++out.lost;
      }
    }
  }

 private:
  struct Seen {
    int looks = 0;
    bool bound = false, lost = false;
  };
  static uint64_t key(sky::Handle h) { return (uint64_t{h.generation} << 32) | h.index; }
  std::map<uint64_t, Seen> seen_;
};

struct MissionPaths {
  PathLosses flyers;     // WaypointsDroneType3, WaypointsHelicopter, WaypointsAirjetType2
  PathLosses sentinels;  // WaypointsSentinel
};

// Mission `index` from a fresh save with seed 1, flown by the autopilot until its outcome has had
// its frame, or 300 s: the run `skylance run <index>` makes.
MissionPaths fly_mission(int index) {
  const std::filesystem::path content = SKYLANCE_CONTENT_DIR;
  sky::World world({.seed = 1});
  std::vector<sky::ContentError> errors;
  std::vector<sky::BuildEntry> build = sky::read_build_list(content, errors);
  EXPECT_TRUE(errors.empty()) << sky::join_errors(errors);
  // The headless audio, adverts, display and input, as the runner provides them.
  sky::provide_headless_services(
      world, sky::load_settings((content / "settings.json").string(), world.log()));
  world.set_scenes(std::make_unique<sky::SceneManager>(world, game_registry(), build));
  const std::string scene = std::to_string(index);
  set_up_save_for(world.scenes(), scene, world.store(), errors);
  EXPECT_TRUE(load_named_scene(world.scenes(), scene));
  Autopilot pilot(world);
  MissionWatch watch;
  PathWatch paths;
  MissionPaths out;
  const int activations = world.scenes().activations();
  for (int frame = 0; frame < 300 * 60; ++frame) {
    pilot.before_tick();
    world.tick(1.0f / 60.0f);
    watch.after_tick(world, world.scenes().activations() != activations);
    paths.look<skylance::PathFollower>(world, out.flyers);
    paths.look<skylance::WaypointsSentinel>(world, out.sentinels);
    if (watch.outcome_frame() >= 0 && world.time().frame > watch.outcome_frame()) break;
  }
  EXPECT_NE(watch.figures().outcome, Outcome::running) << "mission " << index;
  return out;
}

TEST(MissionPaths, NoFollowerLosesItsPathWhileAliveInMissions3To5) {
  for (int mission : {3, 4, 5}) {
    SCOPED_TRACE(mission);
    const MissionPaths m = fly_mission(mission);
    std::cout << "mission " << mission << ": " << m.flyers.followers << " followers, "
              << m.flyers.lost << " lost their path, " << m.flyers.never << " found none; "
              << m.sentinels.followers << " sentinels, " << m.sentinels.lost << " lost, "
              << m.sentinels.never << " found none\n";
    EXPECT_GT(m.flyers.followers, 0);
    EXPECT_EQ(m.flyers.lost, 0);
    EXPECT_EQ(m.flyers.never, 0);
    EXPECT_EQ(m.sentinels.lost, 0);
    EXPECT_EQ(m.sentinels.never, 0);
  }
}

}  // namespace
}  // namespace skylance_app
