// The hazard streams: wave timings with the real-valued count read afresh, the spawn line, the
// per-frame writes into templates that only later copies carry, the pickup stream and the
// 500-creation wave spawner.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHP.h"
#include "game/scenery/Done_Mover.h"
#include "game/scenery/objectspacemover.h"
#include "game/spawning/AirjetSpawner.h"
#include "game/spawning/DroneSpawner.h"
#include "game/spawning/PickupSpawner.h"
#include "game/spawning/WaveSpawner.h"
#include "game/spawning/asteroidSpawner.h"
#include "game/spawning/helicopterSpawner.h"
#include "spawning_scene.h"

namespace skylance {
namespace {

using spawning_test::Scene;
using Times = std::vector<double>;

// An enemy template as the streams need it: hull, both movers (only the stream's own one may be
// written) and a gun whose damage starts at 99.
sky::Ref<sky::Object> hazard(Scene& s, std::string name, std::string tag = "Hazard") {
  sky::Object& t = s.templ(std::move(name), std::move(tag));
  t.add<EnemyHP>().enemyhealth = 1.0f;
  t.add<Done_Mover>();
  t.add<objectspacemover>();
  auto& gun = t.add<EnemyAttack>();
  gun.fireRate = 1.0f;
  // 99 differs from the 3 that armed streams write, so a copy still showing 99 proves that its
  // stream left the gun alone.
  gun.EnemyDamagePoint = 99;
  return t.ref();
}

// Builds a stream over one template tagged Hazard and leaves the count and waits to the test. The
// 99s of point Two must not turn up in a copy: y and z come from point One, and only x is drawn
// between the two.
DroneSpawner& drone_stream(Scene& s) {
  auto& stream = s.h.create("Stream").add<DroneSpawner>();
  stream.SpawnPointOne = s.point("One", {-10.0f, 3.0f, 40.0f});
  stream.SpawnPointTwo = s.point("Two", {10.0f, 99.0f, 99.0f});
  stream.MiniDrones = {hazard(s, "Drone")};
  return stream;
}

// The spawn delay follows every creation, the last of a wave included, and the wave delay comes on
// top. Two a wave gives copies at 2 and 3, then at 3 + 1 + 5 = 9. With a count of 2.5 a third copy
// still passes, as 2 is below 2.5, and the next wave starts at 4 + 1 + 5 = 10. In the last case
// each wait costs one frame, so 2.25 is followed by 2.75.
TEST(HazardStreams, MakeWavesOfTheCeilingOfTheirCountWithTheirWaits) {
  const struct {
    const char* name;
    float count, spawn_delay, wave_delay;
    // An arrival at exactly this second counts: the first case ends at 17 and expects a copy
    // there.
    double until;
    Times expected;
  } cases[] = {
      {"two a wave", 2.0f, 1.0f, 5.0f, 17.0, {2, 3, 9, 10, 16, 17}},
      {"2.5 makes three", 2.5f, 1.0f, 5.0f, 12.0, {2, 3, 4, 10, 11, 12}},
      {"half makes one", 0.5f, 1.0f, 5.0f, 14.0, {2, 8, 14}},
      {"zero makes none", 0.0f, 1.0f, 5.0f, 30.0, {}},
      // A wait of 0 or less ends at the next frame (0.25 s here).
      {"waits of zero or less", 2.0f, -1.0f, 0.0f, 3.5, {2, 2.25, 2.75, 3, 3.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    DroneSpawner& stream = drone_stream(s);
    stream.StartWait = 2.0f;
    stream.HazardCount = c.count;
    stream.spawnDelay = c.spawn_delay;
    stream.WaveDelay = c.wave_delay;
    // Doubles can be compared exactly here because multiples of 0.25 have no rounding error in
    // binary.
    EXPECT_EQ(s.arrival_times("Hazard", c.until), c.expected);
  }
}

// The count rises at 1.5 s, while the first wave is still in its spawn delay. At 2 s the new count
// admits a second copy, and the next wave follows at 2 + 1 + 5 = 8. A count fixed at the start of
// the wave would give 1 and then 7.
TEST(HazardStreams, ReadTheCountAfreshSoRaisingItLengthensTheWaveUnderWay) {
  Scene s;
  DroneSpawner& stream = drone_stream(s);
  stream.StartWait = 1.0f;
  stream.HazardCount = 1.0f;
  stream.spawnDelay = 1.0f;
  stream.WaveDelay = 5.0f;
  Times seen = s.arrival_times("Hazard", 1.5);
  stream.HazardCount = 2.0f;
  // The second call carries on from 1.5 s and reports new arrivals only, so the two lists are
  // joined.
  for (double t : s.arrival_times("Hazard", 9.0)) seen.push_back(t);
  EXPECT_EQ(seen, (Times{1, 2, 8, 9}));
}

TEST(HazardStreams, CreateOnTheSpawnLineWithTheIdentityRotationAndPickEveryTemplate) {
  Scene s;
  DroneSpawner& stream = drone_stream(s);
  stream.MiniDrones.push_back(hazard(s, "Other drone", "Other"));
  stream.HazardCount = 1.0f;
  stream.spawnDelay = 0.25f;
  s.run_until(20.0);
  std::vector<sky::Object*> made = s.copies("Hazard");
  for (sky::Object* o : s.copies("Other")) made.push_back(o);
  // Picks are random, so the run must be long enough to copy both templates several times. These
  // asserts also keep the loop below from passing on an empty list.
  ASSERT_GT(s.count("Hazard"), 5u);
  ASSERT_GT(s.count("Other"), 5u);
  for (const sky::Object* o : made) {
    const glm::vec3 p = o->position();
    EXPECT_GE(p.x, -10.0f);
    EXPECT_LE(p.x, 10.0f);
    EXPECT_EQ(p.y, 3.0f);
    EXPECT_EQ(p.z, 40.0f);
    EXPECT_EQ(o->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(o->parent(), sky::Ref<sky::Object>());
  }
}

// Each stream, its template array, and whether its enemies' guns take `Enemydamage`.
struct StreamCase {
  const char* name;
  // Adds the stream to the object, fills its own array and damage field, and returns the shared
  // base, through which the test sets the fields common to all four streams.
  std::function<EnemyStreamSpawner&(sky::Object&, sky::Ref<sky::Object>)> add;
  bool done_mover;  // its speed goes to Done_Mover, otherwise to objectspacemover
  bool armed;
};

const StreamCase kStreams[] = {
    {"DroneSpawner",
     [](sky::Object& o, sky::Ref<sky::Object> t) -> EnemyStreamSpawner& {
       auto& s = o.add<DroneSpawner>();
       s.MiniDrones = {t};
       s.Enemydamage = 3;
       return s;
     },
     true, true},
    {"helicopterSpawner",
     [](sky::Object& o, sky::Ref<sky::Object> t) -> EnemyStreamSpawner& {
       auto& s = o.add<helicopterSpawner>();
       s.Helicopter = {t};
       s.Enemydamage = 3;
       return s;
     },
     false, true},
    {"AirjetSpawner",
     [](sky::Object& o, sky::Ref<sky::Object> t) -> EnemyStreamSpawner& {
       auto& s = o.add<AirjetSpawner>();
       s.Airjets = {t};
       s.Enemydamage = 3;
       return s;
     },
     false, true},
    {"asteroidSpawner",
     [](sky::Object& o, sky::Ref<sky::Object> t) -> EnemyStreamSpawner& {
       auto& s = o.add<asteroidSpawner>();
       s.Asteroids = {t};
       return s;
     },
     false, false},
};

TEST(HazardStreams, WriteTheirValuesIntoTheirTemplatesEveryFrameAndOnlyLaterCopiesTakeThem) {
  for (const StreamCase& c : kStreams) {
    SCOPED_TRACE(c.name);
    Scene s;
    const sky::Ref<sky::Object> original = hazard(s, "Enemy");
    // The same template is held here as well, so that the test can read what the stream wrote into
    // it after the run.
    EnemyStreamSpawner& stream = c.add(s.h.create("Stream"), original);
    stream.SpawnPointOne = s.point("One", {0.0f, 0.0f, 0.0f});
    stream.SpawnPointTwo = s.point("Two", {0.0f, 0.0f, 0.0f});
    stream.StartWait = 1.0f;
    stream.HazardCount = 1.0f;
    stream.spawnDelay = 1.0f;
    stream.WaveDelay = 1.0f;  // copies at 1 s and 3 s
    stream.EnemyHealth = 40.0f;
    stream.Movespeed = 7.0f;
    s.run_until(1.0);
    // Changed after the first copy exists. The stream carries the new values into the template in
    // a later frame, in time for the copy at 3 s, while the first copy must keep 40 and 7.
    stream.EnemyHealth = 80.0f;
    stream.Movespeed = 9.0f;
    s.run_until(3.0);

    const std::vector<sky::Object*> made = s.copies("Hazard");
    ASSERT_EQ(made.size(), 2u);
    const float speeds[] = {7.0f, 9.0f};
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i]->get<EnemyHP>()->enemyhealth, i == 0 ? 40.0f : 80.0f);
      // The mover that the stream does not own must stay at speed 0, in the copies as in the
      // template.
      EXPECT_EQ(made[i]->get<Done_Mover>()->speed, c.done_mover ? speeds[i] : 0.0f);
      EXPECT_EQ(made[i]->get<objectspacemover>()->speed, c.done_mover ? 0.0f : speeds[i]);
      EXPECT_EQ(made[i]->get<EnemyAttack>()->EnemyDamagePoint, c.armed ? 3 : 99);
    }
    EXPECT_EQ(original->get<EnemyHP>()->enemyhealth, 80.0f);
  }
}

TEST(HazardStreams, StopForGoodWhenSwitchedOffAndPauseTheirWritesMeanwhile) {
  Scene s;
  DroneSpawner& stream = drone_stream(s);
  stream.HazardCount = 1.0f;
  stream.spawnDelay = 1.0f;
  stream.EnemyHealth = 5.0f;
  s.run_until(1.0);
  const size_t before = s.count("Hazard");
  ASSERT_GT(before, 0u);
  stream.object().set_active(false);
  stream.EnemyHealth = 6.0f;
  s.run_until(3.0);
  // The 6 was set while the stream was off, so the template must still hold the 5 written before.
  EXPECT_EQ(stream.MiniDrones[0]->get<EnemyHP>()->enemyhealth, 5.0f);
  stream.object().set_active(true);
  s.run_until(10.0);
  // Switching the stream back on resumes the template writes but not the creations, so the count
  // stays put while the health reaches 6.
  EXPECT_EQ(s.count("Hazard"), before);
  EXPECT_EQ(stream.MiniDrones[0]->get<EnemyHP>()->enemyhealth, 6.0f);
}

TEST(PickupSpawner, CopiesARandomPickupOnTheLineEverySpawnDelayAfterItsStartWait) {
  Scene s;
  auto& spawner = s.h.create("Pickups").add<PickupSpawner>();
  spawner.SpawnPointOne = s.point("One", {-4.0f, 1.0f, 30.0f});
  spawner.SpawnPointTwo = s.point("Two", {4.0f, 0.0f, 0.0f});
  spawner.Pickups = {s.templ("Coin", "Pickup").ref(), s.templ("Gem", "Pickup").ref()};
  spawner.StartWait = 1.0f;
  spawner.spawnDelay = 2.0f;
  EXPECT_EQ(s.arrival_times("Pickup", 9.0), (Times{1, 3, 5, 7, 9}));
  // By 60 s there are thirty pickups, at 1, 3 and so on up to 59, enough for both names to turn up
  // among random picks.
  s.run_until(60.0);
  std::set<std::string> names;
  for (const sky::Object* o : s.copies("Pickup")) {
    names.insert(o->name());
    EXPECT_GE(o->position().x, -4.0f);
    EXPECT_LE(o->position().x, 4.0f);
    EXPECT_EQ(o->position().y, 1.0f);
    EXPECT_EQ(o->position().z, 30.0f);
  }
  EXPECT_EQ(names, (std::set<std::string>{"Coin", "Gem"}));
}

TEST(WaveSpawner, RepeatsItsEnemyAtItsCurrentPositionFiveHundredTimesThenStops) {
  Scene s;
  sky::Object& holder = s.h.create("Wave");
  holder.set_position({1.0f, 2.0f, 3.0f});
  // The turn is there to show that copies ignore it: they take the holder's position but the
  // identity rotation.
  holder.set_rotation(sky::euler_degrees({0.0f, 90.0f, 0.0f}));
  auto& spawner = holder.add<WaveSpawner>();
  spawner.enemy = s.templ("Drone", "Hazard").ref();
  spawner.StartDelayTime = 1.0f;
  spawner.RestartDelayTime = 0.5f;
  // The period is the start delay plus the restart delay, 1 + 0.5 = 1.5 s, so the second copy
  // comes at 2.5 and the third at 4.
  EXPECT_EQ(s.arrival_times("Hazard", 2.5), (Times{1, 2.5}));
  holder.set_position({5.0f, 0.0f, 0.0f});
  s.run_until(4.0);
  const std::vector<sky::Object*> made = s.copies("Hazard");
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->position(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(made[2]->position(), glm::vec3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(made[2]->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  s.run_until(1.0 + 499 * 1.5);  // the 500th creation
  EXPECT_EQ(s.count("Hazard"), 500u);
  // The 500th copy came at 749.5 s. Without the limit, 33 more would have followed by 800 s.
  s.run_until(800.0);
  EXPECT_EQ(s.count("Hazard"), 500u);
}

}  // namespace
}  // namespace skylance
