// The directional wave spawners: phase timings, the copies each creation and preparation step
// makes and where they hang, the front spawner's drawn path position, endless cycles, and the
// end of the waves when the spawner's object is switched off.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/spawning/SideWaveSpawner.h"
#include "game/spawning/WaveSpawnerBack.h"
#include "game/spawning/WaveSpawnerFront.h"
#include "game/spawning/WaypointsAirjetType2.h"
#include "game/spawning/WaypointsDroneType3.h"
#include "game/spawning/WaypointsSentinel.h"
#include "spawning_scene.h"

namespace skylance {
namespace {

using spawning_test::Scene;
using Times = std::vector<double>;

// Spawn point i at (100 + 10 i, 5 + i, 50 + i), turned 30 i degrees; enemy template i tagged
// "E<i>", path template i tagged "P<i>"; every wait 1 s (the start wait too) and every count 0
// unless a test says.
template <class Spawner>
Spawner& make_spawner(Scene& s, int points, int enemies, int paths, int phases) {
  sky::Object& holder = s.h.create("Spawner");
  auto& spawner = holder.add<Spawner>();
  for (int i = 0; i < points; ++i) {
    const float f = static_cast<float>(i);
    spawner.spawnposition.push_back(s.point("Point" + std::to_string(i),
                                            {100.0f + 10.0f * f, 5.0f + f, 50.0f + f},
                                            {0.0f, 30.0f * f, 0.0f}));
  }
  for (int i = 0; i < enemies; ++i)
    spawner.enemy.push_back(s.templ("Enemy" + std::to_string(i), "E" + std::to_string(i)).ref());
  for (int i = 0; i < paths; ++i)
    spawner.waypoints.push_back(s.templ("Path" + std::to_string(i), "P" + std::to_string(i)).ref());
  spawner.wavewait.assign(static_cast<size_t>(phases), 1.0f);
  spawner.SpawnWait.assign(static_cast<size_t>(phases), 1.0f);
  spawner.startwait = 1;
  return spawner;
}
WaveSpawnerFront& make_front(Scene& s) {
  return make_spawner<WaveSpawnerFront>(s, 6, 7, 5, 7);
}
template <class Side>
Side& make_side(Scene& s) {
  return make_spawner<Side>(s, 2, 5, 3, 5);
}
WaveSpawnerBack& make_back(Scene& s) {
  return make_spawner<WaveSpawnerBack>(s, 2, 3, 4, 3);
}

std::vector<std::string> tags(int enemies, int paths) {
  std::vector<std::string> out;
  for (int i = 0; i < enemies; ++i) out.push_back("E" + std::to_string(i));
  for (int i = 0; i < paths; ++i) out.push_back("P" + std::to_string(i));
  return out;
}

TEST(WaveSpawnerFront, WaitsItsStartThenMakesPairsOfFirstDronesAndMovesOnAfterThePhaseWait) {
  Scene s;
  WaveSpawnerFront& front = make_front(s);
  front.startwait = 3;
  front.DroneType1Count = 2;
  front.SpawnWait[0] = 1.0f;
  front.wavewait[0] = 4.0f;
  front.DroneType2Count = 1;
  auto seen = s.arrivals({"E0", "E1"}, 9.0);
  EXPECT_EQ(seen["E0"], (Times{3, 3, 4, 4}));
  EXPECT_EQ(seen["E1"], (Times{9, 9, 9}));
}

TEST(WaveSpawnerFront, WithEveryCountZeroStillMakesFivePathCopiesEachCycleWithoutTheStartWait) {
  Scene s;
  WaveSpawnerFront& front = make_front(s);
  front.startwait = 3;
  front.wavewait = {1, 2, 3, 4, 5, 6, 7};  // a cycle of 28 s
  auto seen = s.arrivals(tags(7, 5), 35.0);
  EXPECT_EQ(seen["P0"], (Times{6, 34}));  // phase 3 opens after 3 + 1 + 2
  EXPECT_EQ(seen["P1"], (Times{13}));
  EXPECT_EQ(seen["P2"], (Times{18}));
  EXPECT_EQ(seen["P3"], (Times{18}));
  EXPECT_EQ(seen["P4"], (Times{24}));
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(seen["E" + std::to_string(i)].empty()) << i;
}

TEST(WaveSpawners, EachCreationMakesItsCopiesAndThePhaseWaitFollowsTheLastCreationsWait) {
  {
    SCOPED_TRACE("front, two creations of drone type 2");
    Scene s;
    WaveSpawnerFront& front = make_front(s);
    front.DroneType2Count = 2;
    front.SpawnWait[1] = 2.0f;
    front.wavewait[1] = 3.0f;
    auto seen = s.arrivals({"E1", "P0"}, 9.0);
    EXPECT_EQ(seen["E1"], (Times{2, 2, 2, 4, 4, 4}));
    EXPECT_EQ(seen["P0"], (Times{9}));  // phase 3 at 2 + 2 + 2 + 3
  }
  {
    SCOPED_TRACE("right, three airjets in each airjet phase");
    Scene s;
    WaveSpawnerRight& side = make_side<WaveSpawnerRight>(s);
    side.AirjetCount = 3;
    // A cycle of 11 s: 5 phase waits and 2 × 3 creations.
    auto seen = s.arrivals({"E2", "E4"}, 22.0);
    EXPECT_EQ(seen["E2"], (Times{3, 4, 5, 14, 15, 16}));
    EXPECT_EQ(seen["E4"], (Times{8, 9, 10, 19, 20, 21}));
  }
  {
    SCOPED_TRACE("back, a fresh path before every cycle's first drone");
    Scene s;
    WaveSpawnerBack& back = make_back(s);
    back.DroneType3Count = 1;
    auto seen = s.arrivals({"E0", "P0"}, 13.0);  // a cycle of 4 s: 3 phase waits, 1 creation
    EXPECT_EQ(seen["P0"], (Times{1, 5, 9, 13}));
    EXPECT_EQ(seen["E0"], seen["P0"]);
  }
}

// Where each copy goes: at which spawn point (position and rotation), or at the drawn path
// position with a point's rotation, and under which point, as the wave design tables them.
struct Expected {
  std::string tag;
  std::vector<int> points;  // the point of each copy in creation order (its rotation)
  bool child;               // each copy hangs under its point
  bool drawn = false;       // at the drawn path position
};

void expect_copies(Scene& s, const std::vector<sky::Ref<sky::Object>>& points, const Expected& e) {
  SCOPED_TRACE(e.tag);
  std::vector<sky::Object*> copies = s.copies(e.tag);
  ASSERT_EQ(copies.size(), e.points.size());
  for (size_t i = 0; i < copies.size(); ++i) {
    const sky::Object& point = *points[static_cast<size_t>(e.points[i])];
    const sky::Object& copy = *copies[i];
    EXPECT_LT(sky::angle_degrees(copy.rotation(), point.rotation()), 1e-3f) << i;
    EXPECT_EQ(copy.parent(), e.child ? point.ref() : sky::Ref<sky::Object>()) << i;
    if (!e.drawn) {
      EXPECT_LT(glm::distance(copy.position(), point.position()), 1e-3f) << i;
      continue;
    }
    const glm::vec3 p = copy.position();
    const glm::vec3 first = points[0]->position();
    EXPECT_NEAR(p.x, std::round(p.x), 1e-3f) << i;
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LT(p.x, static_cast<float>(points.size()));
    EXPECT_NEAR(p.y, first.y, 1e-3f);
    EXPECT_NEAR(p.z, first.z, 1e-3f);
  }
}

TEST(WaveSpawners, PlaceEveryCopyAndHangItUnderItsSpawnPointAsTabled) {
  {
    SCOPED_TRACE("front");
    Scene s;
    WaveSpawnerFront& front = make_front(s);
    front.DroneType1Count = front.DroneType2Count = front.DroneType3Count = 1;
    front.HelicopterCount = front.AirjetCount = front.SentinelCount = 1;
    s.run_until(14.5);  // one cycle: 7 creations and 7 phase waits of 1 s
    const std::vector<Expected> table = {
        {"E0", {3, 4}, false},    {"E1", {0, 2, 5}, false}, {"E2", {0}, true},
        {"E3", {1, 3, 5}, false}, {"E4", {5}, true, true},  {"E5", {3, 4}, true},
        {"E6", {5}, true, true},  {"P0", {0}, true},        {"P1", {5}, true, true},
        {"P2", {3}, true},        {"P3", {4}, true},        {"P4", {0}, true, true},
    };
    for (const Expected& e : table) expect_copies(s, front.spawnposition, e);
  }
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "left");
    Scene s;
    SideWaveSpawner& side = right ? static_cast<SideWaveSpawner&>(make_side<WaveSpawnerRight>(s))
                                  : make_side<WaveSpawnLeft>(s);
    side.DroneType2Count = side.DroneType3Count = side.HelicopterCount = side.AirjetCount = 1;
    s.run_until(10.5);
    const std::vector<Expected> table = {
        {"E0", {1, 0}, true}, {"E1", {1}, true}, {"E2", {1}, true}, {"E3", {1}, true},
        {"E4", {1}, true},    {"P0", {1}, true}, {"P1", {1}, true}, {"P2", {1}, true},
    };
    for (const Expected& e : table) expect_copies(s, side.spawnposition, e);
  }
  {
    SCOPED_TRACE("back");
    Scene s;
    WaveSpawnerBack& back = make_back(s);
    back.DroneType3Count = back.AirjetCount = 1;
    s.run_until(6.5);
    const std::vector<Expected> table = {
        {"E0", {0}, true}, {"E1", {0, 1}, true}, {"E2", {1}, true}, {"P0", {0}, true},
        {"P1", {}, false}, {"P2", {}, false},    {"P3", {1}, true},
    };
    for (const Expected& e : table) expect_copies(s, back.spawnposition, e);
  }
}

// Each phase's followers take the path that phase made, under their own spawn point where it made
// one there, else its last: not a newer copy of their kind made elsewhere in the meantime.
TEST(WaveSpawnerFront, HandsEachFollowerThePathItsPhaseMadeForIt) {
  Scene s;
  WaveSpawnerFront& front = make_front(s);
  front.DroneType3Count = front.SentinelCount = front.AirjetCount = 1;
  front.enemy[2]->add<WaypointsDroneType3>();
  front.enemy[5]->add<WaypointsSentinel>();
  front.enemy[6]->add<WaypointsAirjetType2>();
  front.waypoints[0]->set_tag("WaypointsDroneType3");
  front.waypoints[2]->set_tag("WaypointsSentinel");
  front.waypoints[3]->set_tag("WaypointsSentinel");
  front.waypoints[4]->set_tag("WaypointsAirjetType2");
  const std::vector<std::string> kinds = {"WaypointsDroneType3", "WaypointsSentinel",
                                          "WaypointsAirjetType2"};
  std::map<std::string, size_t> had;
  while (s.clock() < 12.5) {  // one cycle: the airjets of type 2 come at 10 s
    s.h.frames(1);
    // A newer copy of each kind appears elsewhere in the frame of the spawner's own.
    for (const std::string& kind : kinds) {
      if (s.count(kind) > had[kind]) s.h.create("Elsewhere").set_tag(kind);
      had[kind] = s.count(kind);
    }
  }
  // Each follower's spawn point, and the point of the path it should take.
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {3, 3}, {4, 4}, {5, 0}};
  const std::vector<PathBinding*> followers = s.world().find_components<PathBinding>();
  ASSERT_EQ(followers.size(), expected.size());
  for (size_t i = 0; i < followers.size(); ++i) {
    const auto [own, path] = expected[i];
    SCOPED_TRACE(i);
    ASSERT_EQ(followers[i]->object().parent(), front.spawnposition[static_cast<size_t>(own)]);
    ASSERT_TRUE(followers[i]->_ParentWaypoint);
    EXPECT_EQ(followers[i]->_ParentWaypoint->parent(),
              front.spawnposition[static_cast<size_t>(path)]);
  }
}

TEST(WaveSpawnerFront, DrawsOnePathPositionPerPhaseForItsPathAndAllItsCreations) {
  Scene s;
  WaveSpawnerFront& front = make_front(s);
  front.HelicopterCount = 3;
  front.AirjetCount = 2;           // also the first airjet phase: its copies stand at spawn points
  s.run_until(1 + 20 * 14 - 0.5);  // twenty cycles of 7 phase waits and 7 creations
  std::set<float> xs;
  for (const auto& [path, jets, per_phase] :
       {std::tuple{"P1", "E4", 3u}, std::tuple{"P4", "E6", 2u}}) {
    SCOPED_TRACE(jets);
    const std::vector<sky::Object*> paths = s.copies(path);
    const std::vector<sky::Object*> copies = s.copies(jets);
    ASSERT_EQ(paths.size(), 20u);
    ASSERT_EQ(copies.size(), 20u * per_phase);
    for (size_t i = 0; i < copies.size(); ++i)
      EXPECT_LT(glm::distance(copies[i]->position(), paths[i / per_phase]->position()), 1e-3f) << i;
    for (sky::Object* p : paths) xs.insert(std::round(p->position().x));
  }
  EXPECT_GT(xs.size(), 2u);  // drawn afresh each phase
  EXPECT_GE(*xs.begin(), 0.0f);
  EXPECT_LE(*xs.rbegin(), 5.0f);
}

TEST(WaveSpawners, SwitchedOffDuringAWaitNeverSpawnAgainEvenWhenSwitchedBackOn) {
  Scene s;
  WaveSpawnerFront& front = make_front(s);
  front.startwait = 1;
  front.DroneType1Count = 3;
  sky::Object& holder = front.object();
  s.run_until(2.5);  // two pairs, at 1 and 2
  holder.set_active(false);
  s.run_until(3.0);
  holder.set_active(true);
  auto seen = s.arrivals(tags(7, 5), 60.0);
  EXPECT_EQ(s.count("E0"), 4u);
  for (const auto& [tag, times] : seen) EXPECT_TRUE(times.empty()) << tag;
}

TEST(WaveSpawners, StandStillWhileTheGameIsPaused) {
  Scene s;
  WaveSpawnerBack& back = make_back(s);
  back.startwait = 1;
  back.DroneType3Count = 1;
  s.world().time().time_scale = 0.0f;
  s.h.frames(200);
  EXPECT_EQ(s.count("P0") + s.count("E0"), 0u);
  s.world().time().time_scale = 1.0f;
  s.h.seconds(1.0f);
  EXPECT_EQ(s.count("P0"), 1u);
  EXPECT_EQ(s.count("E0"), 1u);
}

TEST(WaveSpawners, BuiltWithArraysTooShortForTheirTableLogWhatIsMissingAndSpawnNothing) {
  Scene s;
  WaveSpawnerFront& front = make_spawner<WaveSpawnerFront>(s, 6, 3, 5, 7);
  front.DroneType1Count = 1;
  s.run_until(30.0);
  EXPECT_EQ(s.count("E0"), 0u);
  EXPECT_TRUE(s.h.log().contains(sky::LogLevel::error,
                                 "WaveSpawnerFront on 'Spawner': 'enemy' needs at least 7 "
                                 "entries, has 3; it spawns nothing"));
}

TEST(WaveSpawners, BuiltWithAnEntryTheirTableReadsUnsetSayWhichAndMakeTheOtherCopies) {
  Scene s;
  WaveSpawnerBack& back = make_back(s);
  back.spawnposition[1] = {};
  back.waypoints[1] = back.waypoints[2] = {};  // never read: nothing to say
  back.DroneType3Count = back.AirjetCount = 1;
  s.run_until(4.5);  // the drone phase at 1 s, the airjets of type 1 at 3 s
  EXPECT_EQ(s.count("E0"), 1u);
  EXPECT_EQ(s.count("E1"), 1u);  // at point 0; the one for point 1 is not made
  EXPECT_TRUE(s.h.log().contains(sky::LogLevel::error,
                                 "WaveSpawnerBack on 'Spawner': 'spawnposition[1]' is not set; "
                                 "the copies it is for are not made"));
  EXPECT_EQ(s.h.log().lines().size(), 1u);
}

}  // namespace
}  // namespace skylance
