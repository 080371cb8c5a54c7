// The boss mission from the arrival to the end: one boss per arrival, the patrol, the facing, the
// fall, and the completion panel at the 361st physics step after the last part was counted, also
// when the falling boss has been removed long before.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "boss_scene.h"
#include "engine/math/math.h"

namespace skylance {
namespace {

using boss_test::BossMission;
using boss_test::BossOptions;
using boss_test::kSpawn;

TEST(BossArrival, TheShipBringsInOneBossAndSwitchesTheWavesOff) {
  BossMission m;
  m.hull->add<sky::SphereCollider>().radius = 2.0f;  // a second collider of the hull
  m.arrive();
  ASSERT_NE(m.boss(), nullptr);
  EXPECT_EQ(m.copies("MainBoss"), 1);
  EXPECT_EQ(m.boss()->position(), kSpawn);
  EXPECT_EQ(m.spawn_point->child_count(), 1u);  // the waypoint set, under the spawn point
  EXPECT_EQ(m.h.world().find_with_tag("WaypointsBoss"), m.spawn_point->child(0));
  for (const sky::Ref<sky::Object>& spawner : m.wave_spawners) EXPECT_FALSE(spawner->active());
  EXPECT_EQ(m.plays("BossArrival"), 1);
  EXPECT_EQ(m.ender->mainBoss.get(), &m.main_boss());

  // The ship leaves and comes back: the arrival has happened.
  m.move_ship({});
  m.h.frames(2);
  m.move_ship(boss_test::kArrival);
  m.h.frames(2);
  EXPECT_EQ(m.copies("MainBoss"), 1);
  EXPECT_EQ(m.copies("Waypoints"), 1);
  EXPECT_EQ(m.plays("BossArrival"), 1);
}

// Every part shot in one frame: counted in the three frames after, and from the third the boss
// falls. Returns after the frame in which the count reached 0.
void defeat(BossMission& m) {
  m.arrive();
  for (int i = 0; i < 3; ++i) m.shoot(i);
  m.h.frames(3);
  ASSERT_EQ(m.main_boss().TotalParts, 1);
  m.h.frames(1);
  ASSERT_EQ(m.main_boss().TotalParts, 0);
}

TEST(BossArrival, ThePanelComesUpAtThe361stPhysicsStepEvenAfterTheBossIsGone) {
  const struct {
    const char* what;
    int removed_at;  // step of the fall at which the boss leaves the play area; 0 never
  } cases[] = {{"the boss falls on", 0}, {"the boss is removed at step 100", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BossMission m(BossOptions{.health = 0.0f});
    defeat(m);
    sky::Ref<sky::Object> boss = m.boss()->ref();
    ASSERT_FALSE(m.panel->active());           // hidden since the mission started
    for (int step = 1; step <= 360; ++step) {  // one physics step per frame
      if (step == c.removed_at) m.h.world().destroy(boss);
      m.h.frames(1);
      ASSERT_FALSE(m.panel->active()) << "step " << step;
    }
    EXPECT_EQ(static_cast<bool>(boss), c.removed_at == 0);
    m.h.frames(1);
    EXPECT_TRUE(m.panel->active());
    m.h.frames(10);
    EXPECT_TRUE(m.panel->active());
  }
}

// Frames of two physics steps: the step after the arrival comes before the new boss has started
// and counted its parts, which must not read as a boss without parts.
TEST(BossArrival, ABossWithPartsLeftNeverEndsTheMission) {
  BossMission m(BossOptions{.health = 0.0f, .arena = {.frame = 0.04f}});
  m.arrive();
  m.shoot(0);
  m.shoot(1);
  m.h.seconds(10.0f);
  EXPECT_EQ(m.main_boss().TotalParts, 1);
  EXPECT_FALSE(m.panel->active());
}

TEST(BossArrival, TheBossFacesTheShipUntilItFallsRollingFaster) {
  BossMission m(BossOptions{.health = 0.0f, .speed = 4.0f});
  m.arrive();
  m.h.seconds(4.0f);
  sky::Object& boss = *m.boss();
  const glm::vec3 toShip = glm::normalize(m.ship->position() - boss.position());
  EXPECT_GT(glm::dot(boss.forward(), toShip), 0.999f);

  for (int i = 0; i < 3; ++i) m.shoot(i);
  m.h.frames(4);  // the count reached 0 in the last of these frames: the fall began
  ASSERT_EQ(m.main_boss().TotalParts, 0);
  const auto& body = *boss.get<sky::Rigidbody>();
  EXPECT_EQ(body.velocity, glm::vec3(5.0f, -5.0f, -10.0f));
  EXPECT_TRUE(body.use_gravity);
  EXPECT_FALSE(boss.get<MainBossMovement>()->isAlive);

  // The roll of fall frame k is 10 k × dt² degrees about the boss's own nose: the tumble speeds
  // up, the nose keeps its heading, and the wrecks go down with the boss.
  const glm::vec3 nose = boss.forward();
  const sky::Object& wreck = *m.h.world().find("MainBoss/Wreck");
  const glm::vec3 wreckAt = wreck.position();
  glm::quat before = boss.rotation();
  for (int k = 2; k <= 20; ++k) {
    m.h.frames(1);
    const float dt = m.h.frame_seconds();
    EXPECT_NEAR(sky::angle_degrees(before, boss.rotation()), 10.0f * k * dt * dt, 1e-3f);
    before = boss.rotation();
  }
  EXPECT_GT(glm::dot(boss.forward(), nose), 0.9999f);
  EXPECT_LT(wreck.position().y, wreckAt.y);
}

TEST(BossArrival, TheBossPatrolsItsWaypointsAndHoldsAtEach) {
  BossMission m(BossOptions{.speed = 5.0f});
  m.arrive();
  sky::Object& boss = *m.boss();
  const glm::vec3 stops[] = {kSpawn, kSpawn + glm::vec3(10, 0, 0), kSpawn - glm::vec3(10, 0, 0)};
  auto at_stop = [&](glm::vec3 p) {
    for (glm::vec3 s : stops)
      if (glm::distance(p, s) < 1e-4f) return true;
    return false;
  };
  // A hold begins once the boss is within Accuracy (0.5) of its waypoint, 0.1 s before it stands
  // on it: it then stands still for the remaining 0.9 s of StartTime, or longer when the draw
  // gives the same waypoint again.
  int still = 0, holds = 0, shortest = 1 << 30;
  glm::vec3 last = boss.position();
  for (int frame = 0; frame < 1500; ++frame) {  // 30 s
    m.h.frames(1);
    const glm::vec3 p = boss.position();
    ASSERT_LE(glm::distance(p, last), 5.0f * 0.02f + 1e-4f);  // at most Speed a second
    ASSERT_LE(std::abs(p.x - kSpawn.x), 10.0f + 1e-4f);       // never past the end waypoints
    ASSERT_EQ(p.y, kSpawn.y);
    ASSERT_EQ(p.z, kSpawn.z);
    if (p == last) {
      ASSERT_TRUE(at_stop(p));
      ++still;
    } else if (still > 0) {
      ++holds;
      shortest = std::min(shortest, still);
      still = 0;
    }
    last = p;
  }
  EXPECT_GE(holds, 3);
  EXPECT_NEAR(shortest, 46, 2);  // 0.9 s of 0.02 s frames, give or take the frame of arrival
}

}  // namespace
}  // namespace skylance
