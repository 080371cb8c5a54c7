// Waypoint paths: generation at creation, the waypoint list, forward flyers to the end of their
// path, hovering sentinels, the path remover's delays, and the side-to-side sway.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "game/spawning/WaypoinsGenerator.h"
#include "game/spawning/WaypointRemover.h"
#include "game/spawning/WaypointsAirjetType2.h"
#include "game/spawning/WaypointsDroneType3.h"
#include "game/spawning/WaypointsHelicopter.h"
#include "game/spawning/WaypointsSentinel.h"
#include "game/spawning/sinMovement.h"
#include "spawning_scene.h"

namespace skylance {
namespace {

using spawning_test::Scene;

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// --- generation ----------------------------------------------------------------------------

// A path template tagged `tag` with a generator over `anchors` (y and z of each), the limits'
// x at `one` and `two`, and an authored child "Marker" that joins the list before the
// generated waypoints.
sky::Object& path_template(Scene& s, const std::string& tag, std::vector<glm::vec3> anchors,
                           float one = -5.0f, float two = 5.0f) {
  sky::Object& path = s.templ("Path", tag);
  sky::Object& marker = s.world().create("Marker", path.ref());
  marker.set_local_position({0.0f, 7.0f, 0.0f});
  auto& gen = path.add<WaypoinsGenerator>();
  gen.waypoint = s.templ("Waypoint", "Untagged").ref();
  for (size_t i = 0; i < anchors.size(); ++i) {
    sky::Object& anchor = s.world().create("Anchor" + std::to_string(i), path.ref());
    anchor.set_local_position(anchors[i]);
    anchor.set_active(false);  // anchors give positions; keep them out of the waypoint list
    gen.AnchorPoints.push_back(anchor.ref());
  }
  gen.LimitOne = s.point("LimitOne", {one, 0.0f, 0.0f});
  gen.LimitTwo = s.point("LimitTwo", {two, 0.0f, 0.0f});
  return path;
}

// Copies a template during a tick, as a wave spawner does, and counts the copy's children at once.
class CopyNow : public sky::Component {
  SKY_COMPONENT(CopyNow)
 public:
  sky::Ref<sky::Object> original;
  glm::vec3 at{0.0f};
  sky::Ref<sky::Object> copy;
  size_t children = 0;

  void on_start() override {
    sky::Object& made = world().instantiate(*original, at, kIdentity);
    copy = made.ref();
    children = made.child_count();
  }
};

TEST(WaypoinsGenerator, GeneratesOneWaypointPerAnchorAsItsLastChildrenTheMomentItIsCopied) {
  const struct {
    const char* name;
    std::vector<glm::vec3> anchors;
    float one, two;
  } cases[] = {
      {"one anchor: at its own position", {{9, 9, 9}}, -5, 5},
      {"three anchors", {{9, 9, 9}, {0, 2, 10}, {0, 4, 20}}, -5, 5},
      {"limits the wrong way round", {{9, 9, 9}, {0, 2, 10}, {0, 4, 20}, {0, 6, 30}}, 5, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    sky::Object& original = path_template(s, "Path", c.anchors, c.one, c.two);
    const glm::vec3 at{100.0f, 50.0f, 0.0f};
    auto& copier = s.h.create("Spawner").add<CopyNow>();
    copier.original = original.ref();
    copier.at = at;
    s.h.frames(1);
    const size_t authored = 1 + c.anchors.size();  // the marker and the anchors
    ASSERT_EQ(copier.children, authored + c.anchors.size());
    const sky::Object& path = *copier.copy;
    const sky::Object& first = *path.child(authored);
    EXPECT_EQ(first.position(), at);
    for (size_t i = 1; i < c.anchors.size(); ++i) {
      const sky::Object& w = *path.child(authored + i);
      const glm::vec3 anchor = at + c.anchors[i];
      EXPECT_GE(w.position().x, -5.0f) << i;
      EXPECT_LE(w.position().x, 5.0f) << i;
      EXPECT_EQ(w.position().y, anchor.y) << i;
      EXPECT_EQ(w.position().z, anchor.z) << i;
      EXPECT_EQ(w.rotation(), kIdentity) << i;
      EXPECT_EQ(w.name(), "Waypoint");
    }
  }
}

// --- forward flyers ------------------------------------------------------------------------

// A path object at the origin tagged `tag`, with waypoints straight ahead at z = 10 and 20.
sky::Object& straight_path(Scene& s, const std::string& tag) {
  sky::Object& path = s.h.create("Path");
  path.set_tag(tag);
  for (float z : {10.0f, 20.0f}) s.h.create("W", path.ref()).set_position({0.0f, 0.0f, z});
  return path;
}

template <class Follower>
Follower& flyer(Scene& s, glm::vec3 at, glm::vec3 euler = {}) {
  sky::Object& o = s.h.create("Flyer");
  o.set_position(at);
  o.set_rotation(sky::euler_degrees(euler));
  auto& f = o.add<Follower>();
  f.Speed = 4.0f;  // one unit per 0.25 s frame
  f.Accuracy = 0.5f;
  f.RotSpeed = 2.0f;
  return f;
}

TEST(PathFollowers, FlyTheirPathAndVanishInTheFrameThatReachesTheLastWaypoint) {
  auto run = [](auto tag_and_type) {
    using Follower = decltype(tag_and_type);
    Scene s;
    straight_path(s, std::string(Follower::kTypeName));
    sky::Ref<sky::Object> self = flyer<Follower>(s, {0.0f, 0.0f, 0.0f}).object_ref();
    // Frame 1 passes the path's own point (it starts on it), frames 2 to 20 fly to z = 20.
    s.h.frames(20);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->position(), glm::vec3(0.0f, 0.0f, 20.0f));
    s.h.frames(1);  // within Accuracy of the last waypoint: destroyed at the end of this frame
    EXPECT_FALSE(self);
  };
  {
    SCOPED_TRACE("WaypointsDroneType3");
    run(WaypointsDroneType3{});
  }
  {
    SCOPED_TRACE("WaypointsHelicopter");
    run(WaypointsHelicopter{});
  }
  {
    SCOPED_TRACE("WaypointsAirjetType2");
    run(WaypointsAirjetType2{});
  }
}

TEST(PathFollowers, TurnTowardsTheirWaypointByRotSpeedTimesTheFrameAndAlwaysFlyForward) {
  Scene s;
  sky::Object& path = s.h.create("Path");
  path.set_tag("WaypointsHelicopter");
  path.set_position({0.0f, 0.0f, 10.0f});
  WaypointsHelicopter& f = flyer<WaypointsHelicopter>(s, {0.0f, 0.0f, 0.0f}, {0, 90, 0});
  s.h.frames(1);  // factor 2 × 0.25: half of the 90 degree turn
  EXPECT_NEAR(sky::angle_degrees(f.object().rotation(), kIdentity), 45.0f, 1e-3f);
  EXPECT_NEAR(glm::length(f.object().position()), 1.0f, 1e-5f);
  EXPECT_GT(f.object().position().x, 0.5f);  // along the new heading, not onto the waypoint
}

TEST(PathFollowers, OnTheirWaypointTakeWorldForwardForThatFrame) {
  Scene s;
  sky::Object& path = s.h.create("Path");
  path.set_tag("WaypointsAirjetType2");
  s.h.create("W", path.ref()).set_position({0.0f, 0.0f, 50.0f});
  WaypointsAirjetType2& f = flyer<WaypointsAirjetType2>(s, {0.0f, 0.0f, 0.0f}, {0, 90, 0});
  f.RotSpeed = 100.0f;  // the factor is clamped to 1
  s.h.frames(1);
  EXPECT_LT(sky::angle_degrees(f.object().rotation(), kIdentity), 1e-3f);
  EXPECT_EQ(f.object().position(), glm::vec3(0.0f, 0.0f, 1.0f));
}

TEST(PathFollowers, WithoutAPathOrOnceItIsGoneNeitherMoveNorTurn) {
  Scene s;
  WaypointsDroneType3& lost = flyer<WaypointsDroneType3>(s, {0, 0, 0}, {0, 90, 0});
  const glm::quat facing = lost.object().rotation();
  s.h.frames(4);
  EXPECT_TRUE(lost.Waypoints.empty());
  EXPECT_EQ(lost._ParentWaypoint, sky::Ref<sky::Object>());
  EXPECT_EQ(lost.object().position(), glm::vec3(0.0f));
  EXPECT_EQ(lost.object().rotation(), facing);

  sky::Object& path = straight_path(s, "WaypointsHelicopter");
  WaypointsHelicopter& bound = flyer<WaypointsHelicopter>(s, {3, 0, 0});
  s.h.frames(2);
  ASSERT_EQ(bound._ParentWaypoint, path.ref());
  const glm::vec3 flown = bound.object().position();
  EXPECT_NE(flown, glm::vec3(3.0f, 0.0f, 0.0f));  // it was flying its path
  s.world().destroy(path);                        // its waypoints go with it
  s.h.frames(1);
  const glm::quat heading = bound.object().rotation();
  const glm::vec3 from = bound.object().position();
  s.h.frames(4);
  EXPECT_EQ(bound.object().rotation(), heading);
  EXPECT_EQ(bound.object().position(), from);
}

TEST(PathFollowers, ListTheActivePointsOfTheirPathDepthFirstAndNeverRebind) {
  Scene s;
  sky::Object& path = s.h.create("Path");
  path.set_tag("WaypointsDroneType3");
  sky::Object& a = s.h.create("A", path.ref());
  sky::Object& a1 = s.h.create("A1", a.ref());
  s.h.create("Hidden", path.ref()).set_active(false);
  sky::Object& b = s.h.create("B", path.ref());
  WaypointsDroneType3& one = flyer<WaypointsDroneType3>(s, {0, 0, -50});
  WaypointsDroneType3& two = flyer<WaypointsDroneType3>(s, {0, 0, -60});
  s.h.frames(1);
  const std::vector<sky::Ref<sky::Object>> expected = {path.ref(), a.ref(), a1.ref(), b.ref()};
  for (WaypointsDroneType3* f : {&one, &two}) {
    EXPECT_EQ(f->_ParentWaypoint, path.ref());
    EXPECT_EQ(f->Waypoints, expected);
  }
  s.h.create("Newer").set_tag("WaypointsDroneType3");
  s.world().destroy(path);
  s.h.frames(3);
  EXPECT_EQ(one._ParentWaypoint, sky::Ref<sky::Object>());  // gone, and never rebound
}

// Old path copies linger while enemies of their kind are about, and one may be due to go (its
// remover's request stands) while new enemies arrive: a follower takes a path that will live.
TEST(PathFollowers, TakeAPathThatWillLiveTheirSpawnersOwnBeforeTheNewest) {
  constexpr float kLive = -1.0f;  // no removal requested
  enum Which { none, older, newer, other_kind };
  const struct {
    const char* name;
    float older_goes_in, newer_goes_in;  // seconds until each path's removal
    Which handed;                        // the path the wave spawner hands over
    Which taken;
  } cases[] = {
      {"both live: the newest", kLive, kLive, none, newer},
      {"the newer due to go: the older", kLive, 5.0f, none, older},
      {"both due to go: the one that goes last", 5.0f, 2.0f, none, older},
      {"the spawner's own, though older", kLive, kLive, older, older},
      {"the spawner's own is due to go, another lives", 5.0f, kLive, older, newer},
      {"a path of another kind handed over: not taken", kLive, kLive, other_kind, newer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    const sky::Ref<sky::Object> paths[] = {{},
                                           straight_path(s, "WaypointsDroneType3").ref(),
                                           straight_path(s, "WaypointsDroneType3").ref(),
                                           straight_path(s, "WaypointsHelicopter").ref()};
    if (c.older_goes_in != kLive) s.world().destroy(paths[older], c.older_goes_in);
    if (c.newer_goes_in != kLive) s.world().destroy(paths[newer], c.newer_goes_in);
    WaypointsDroneType3& f = flyer<WaypointsDroneType3>(s, {0, 0, -5});
    if (c.handed != none) f.prefer_path(paths[c.handed]);
    s.h.frames(1);
    EXPECT_EQ(f._ParentWaypoint, paths[c.taken]);
  }
}

// --- sentinels -----------------------------------------------------------------------------

// Positions of a fast sentinel hovering between two waypoints, one per frame.
std::vector<glm::vec3> hover(Scene& s, float start_time, int frames) {
  sky::Object& path = s.h.create("Path");
  path.set_tag("WaypointsSentinel");
  s.h.create("Far", path.ref()).set_position({0.0f, 0.0f, 100.0f});
  sky::Object& o = s.h.create("Sentinel");
  auto& sentinel = o.add<WaypointsSentinel>();
  sentinel.Speed = 10000.0f;  // arrives in one frame
  sentinel.Accuracy = 0.5f;
  sentinel.StartTime = start_time;
  std::vector<glm::vec3> out;
  for (int i = 0; i < frames; ++i) {
    s.h.frames(1);
    out.push_back(o.position());
  }
  return out;
}

TEST(WaypointsSentinel, HoldsAtEachWaypointItReachesForAFrameMoreThanStartTime) {
  const struct {
    float start_time;
    size_t stay;  // frames of 0.25 s: the arrival frame, then the countdown to 0 or below
  } cases[] = {{1.0f, 5}, {0.5f, 3}, {0.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start_time);
    Scene s;
    const std::vector<glm::vec3> seen = hover(s, c.start_time, 400);
    std::vector<size_t> stays{1};
    for (size_t i = 1; i < seen.size(); ++i) {
      if (seen[i] == seen[i - 1])
        ++stays.back();
      else
        stays.push_back(1);
    }
    stays.pop_back();  // the last stay is cut short by the end of the run
    ASSERT_GT(stays.size(), 10u);
    for (size_t n : stays) EXPECT_EQ(n % c.stay, 0u) << n;  // a repeated pick stays again
  }
}

TEST(WaypointsSentinel, GlidesStraightWithoutTurningAndHoldsWithoutAPath) {
  Scene s;
  sky::Object& path = s.h.create("Path");
  path.set_tag("WaypointsSentinel");  // one waypoint: its own point, at the origin
  sky::Object& o = s.h.create("Sentinel");
  o.set_position({0.0f, 0.0f, -3.0f});
  o.set_rotation(sky::euler_degrees({0, 45, 0}));
  auto& sentinel = o.add<WaypointsSentinel>();
  sentinel.Speed = 4.0f;
  sentinel.Accuracy = 0.1f;
  sentinel.StartTime = 1.0f;
  const glm::quat turned = o.rotation();
  for (float z : {-2.0f, -1.0f, 0.0f, 0.0f}) {
    s.h.frames(1);
    EXPECT_EQ(o.position(), glm::vec3(0.0f, 0.0f, z));
  }
  EXPECT_EQ(o.rotation(), turned);

  s.world().destroy(path);
  sky::Object& other = s.h.create("Later path");
  other.set_tag("WaypointsSentinel");
  other.set_position({0.0f, 0.0f, 50.0f});
  s.h.frames(8);
  EXPECT_EQ(o.position(), glm::vec3(0.0f, 0.0f, 0.0f));  // its path is gone: it stops

  s.world().destroy(other);
  s.h.frames(1);
  sky::Object& lone = s.h.create("Lone sentinel");  // no path of its kind is left
  lone.set_position({7.0f, 0.0f, 0.0f});
  lone.add<WaypointsSentinel>().Speed = 4.0f;
  s.h.frames(8);
  EXPECT_EQ(lone.position(), glm::vec3(7.0f, 0.0f, 0.0f));
}

// --- removal -------------------------------------------------------------------------------

TEST(WaypointRemover, RemovesThePathAfterItsKindsDelayAndNeverWithdrawsTheRequest) {
  const struct {
    const char* tag;
    bool WaypointRemover::*flag;
    double delay;
  } kinds[] = {{"Minidrone", &WaypointRemover::Minidrone, 5.0},
               {"Helicopter", &WaypointRemover::Helicopter, 2.0},
               {"Airjet", &WaypointRemover::Airjet, 2.0}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.tag);
    Scene s;
    sky::Object& enemy = s.h.create("Enemy");
    enemy.set_tag(k.tag);
    sky::Object& o = s.h.create("Path");
    auto& remover = o.add<WaypointRemover>();
    remover.*k.flag = true;
    const sky::Ref<sky::Object> path = o.ref();
    s.run_until(10.0);
    ASSERT_TRUE(path);                        // one of its kind is still about
    s.world().destroy(enemy);                 // gone at the end of the next frame
    s.run_until(10.5);                        // the first frame without one
    s.h.create("Late enemy").set_tag(k.tag);  // too late: the request stands
    s.run_until(10.5 + k.delay - 0.25);
    EXPECT_TRUE(path);
    s.run_until(10.5 + k.delay);
    EXPECT_FALSE(path);
  }
}

TEST(WaypointRemover, WithNoFlagSetNeverRemovesItsPath) {
  Scene s;
  const sky::Ref<sky::Object> path = s.h.create("Path").add<WaypointRemover>().object_ref();
  s.run_until(60.0);
  EXPECT_TRUE(path);
}

// --- sway ----------------------------------------------------------------------------------

TEST(sinMovement, SwaysAlongItsRightAxisWithAPeriodCountedInPhysicsSteps) {
  for (float step : {0.02f, 0.01f}) {
    SCOPED_TRACE(step);
    sky::Harness h(sky::WorldOptions{.physics_step = step}, step);  // one physics step a frame
    sky::Object& o = h.create("Swayer");
    o.set_rotation(sky::euler_degrees({0, 90, 0}));  // right is world −z
    auto& sway = o.add<sinMovement>();
    sway.speed = std::numbers::pi_v<float>;  // half a swing in 60 steps, whatever their length
    h.frames(60);
    const glm::vec3 out = o.position();
    EXPECT_NEAR(out.x, 0.0f, 1e-4f);
    EXPECT_NEAR(out.y, 0.0f, 1e-4f);
    EXPECT_LT(out.z, -0.5f);
    h.frames(60);
    EXPECT_NEAR(glm::length(o.position()), 0.0f, 1e-3f);  // and back after 120
  }
  sky::Harness h(sky::WorldOptions{}, 0.02f);
  sky::Object& still = h.create("Still");
  still.add<sinMovement>();  // speed 0: sin(0) all along
  h.frames(100);
  EXPECT_EQ(still.position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace skylance
