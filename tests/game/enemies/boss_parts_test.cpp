// The main boss's parts: counted one entry per frame in array order, destroyed by the shot after
// their health ran out, destroyed once however many shots arrive together, and their bursts.

#include <gtest/gtest.h>

#include "boss_scene.h"

namespace skylance {
namespace {

using boss_test::BossMission;
using boss_test::BossOptions;

TEST(BossParts, PartsAreCountedOneEntryPerFrameInArrayOrder) {
  BossMission m(BossOptions{.health = 0.0f});  // one shot destroys a part
  m.arrive();
  MainBoss& boss = m.main_boss();
  ASSERT_EQ(boss.TotalParts, 3);

  m.shoot(2);  // part 3 of 3 first: not counted while part 1 lives
  m.h.frames(1);
  ASSERT_EQ(m.part(2), nullptr);
  m.h.frames(5);
  EXPECT_EQ(boss.TotalParts, 3);

  m.shoot(0);  // part 1
  m.h.frames(1);
  EXPECT_EQ(boss.TotalParts, 3);  // gone at the end of the frame that destroyed it
  m.h.frames(1);
  EXPECT_EQ(boss.TotalParts, 2);
  m.h.frames(5);
  EXPECT_EQ(boss.TotalParts, 2);

  m.shoot(1);  // part 2: then parts 2 and 3 are counted in the two frames after
  m.h.frames(1);
  EXPECT_EQ(boss.TotalParts, 2);
  m.h.frames(1);
  EXPECT_EQ(boss.TotalParts, 1);
  m.h.frames(1);
  EXPECT_EQ(boss.TotalParts, 0);
  m.h.frames(1);
  EXPECT_EQ(boss.TotalParts, -1);  // the count keeps stepping through the empty array
}

TEST(BossParts, APartDiesOnTheShotAfterItsHealthRanOutAndFiresUntilThen) {
  BossMission m(BossOptions{.health = 100.0f, .delay = 0.2f, .fire_rate = 0.1f, .burst = 1});
  m.arrive();
  sky::Object* part = m.part(1);
  auto& bar = m.h.create("Bar").add<sky::Slider>();
  part->get<MainBossParts>()->HealthBar = bar.ref_as<sky::Slider>();

  m.shoot(1);  // 100 → 50
  m.h.frames(1);
  EXPECT_EQ(part->get<MainBossParts>()->CurrentHealth, 50.0f);
  EXPECT_FLOAT_EQ(bar.value, 0.5f);
  m.shoot(1);  // 50 → 0: still there
  m.h.frames(1);
  EXPECT_EQ(m.plays("Hits"), 2);
  EXPECT_EQ(m.copies("Spark"), 2);
  EXPECT_EQ(m.copies("Shot"), 0);  // each shot is spent on the part
  EXPECT_EQ(bar.value, 0.0f);
  ASSERT_EQ(m.part(1), part);

  const int bolts = m.copies("Bolt");
  m.h.seconds(1.0f);
  EXPECT_GT(m.copies("Bolt"), bolts);  // out of health, still firing

  m.shoot(1);  // the third shot destroys it
  m.h.frames(1);
  EXPECT_EQ(m.part(1), nullptr);
  EXPECT_EQ(m.plays("Hits"), 2);
  EXPECT_EQ(m.plays("EnemyDestroy"), 1);
  ASSERT_EQ(m.copies("Wreck"), 1);
  const sky::Object* wreck = m.h.world().find("MainBoss/Wreck");
  ASSERT_NE(wreck, nullptr);  // carried by the boss
  EXPECT_EQ(wreck->position(), m.boss()->position() + BossMission::part_offset(1));
  EXPECT_EQ(m.main_boss().TotalParts, 3);  // counted once part 1 has been
}

// The main-boss part's row of the "two killing contacts in one step" table: destroyed once.
TEST(BossParts, ShotsArrivingTogetherDestroyAPartOnce) {
  const struct {
    const char* what;
    float health;
    int shots;  // in one physics step
    int hits;   // "Hits" cues
    int spent;  // shots destroyed by the part
  } rows[] = {
      {"two shots at a part out of health", 0.0f, 2, 0, 1},
      {"the first empties it, the second destroys it", 50.0f, 2, 1, 2},
      {"a third shot after the destroying one", 50.0f, 3, 1, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    BossMission m(BossOptions{.health = row.health});
    m.arrive();
    m.shoot(0, row.shots);
    m.h.frames(1);
    EXPECT_EQ(m.part(0), nullptr);
    EXPECT_EQ(m.copies("Wreck"), 1);
    EXPECT_EQ(m.plays("EnemyDestroy"), 1);
    EXPECT_EQ(m.plays("Hits"), row.hits);
    EXPECT_EQ(m.copies("Shot"), row.shots - row.spent);  // the rest fly on through the wreck
    m.h.frames(5);
    EXPECT_EQ(m.main_boss().TotalParts, 2);
  }
}

TEST(BossParts, PartsFireBurstsFromTheirMuzzlesWithTheirDamage) {
  const struct {
    int burst;
    int bolts_at[6];  // after 0.45, 0.55, 0.65, 1.15, 1.25, 1.35 s of the parts' life
  } cases[] = {
      {2, {0, 3, 6, 6, 9, 12}},
      {0, {0, 0, 0, 0, 0, 0}},
  };
  const float times[] = {0.45f, 0.55f, 0.65f, 1.15f, 1.25f, 1.35f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.burst);
    BossMission m(BossOptions{.delay = 0.5f, .fire_rate = 0.1f, .burst = c.burst});
    m.arrive();  // the parts started in the last of these frames
    const double start = m.h.world().time().game_clock - m.h.frame_seconds();
    for (int i = 0; i < 6; ++i) {
      while (m.h.world().time().game_clock - start < times[i]) m.h.frames(1);
      EXPECT_EQ(m.copies("Bolt"), c.bolts_at[i]) << "at " << times[i] << " s";
      EXPECT_EQ(m.plays("EnemyShot"), c.bolts_at[i]);  // one cue per part and shot
    }
    EXPECT_EQ(m.bolt->get<EnemyShot>()->ShotDamagePoint, 12.0f);
  }
}

// Frames of two physics steps: a shot waiting where a part appears touches it in the step after
// the arrival, before the part's first frame. The part is at full health from its creation.
TEST(BossParts, AShotBeforeThePartsFirstFrameHitsAPartAtFullHealth) {
  BossMission m(BossOptions{.arena = {.frame = 0.04f}});
  m.body("Shot", "PlayerShot", boss_test::kSpawn + BossMission::part_offset(1));
  m.arrive();
  ASSERT_NE(m.part(1), nullptr);
  EXPECT_EQ(m.part(1)->get<MainBossParts>()->CurrentHealth, 50.0f);
  EXPECT_EQ(m.plays("Hits"), 1);
  EXPECT_EQ(m.plays("EnemyDestroy"), 0);
  EXPECT_EQ(m.copies("Wreck"), 0);
}

TEST(BossParts, ABossThatCameWithoutAShipTakesTheShipsDamageAtTheFirstShot) {
  BossMission m(BossOptions{.arena = {.shot_damage = 30.0f, .ship = false}});
  m.body("Hull", "Player", boss_test::kArrival);  // a hull without a ship controller
  m.h.frames(3);
  ASSERT_NE(m.boss(), nullptr);
  m.h.seconds(1.0f);  // no ship to face: the boss holds its heading
  EXPECT_EQ(m.boss()->rotation(), glm::quat(1, 0, 0, 0));

  m.add_ship();
  m.shoot(2);
  m.h.frames(1);
  EXPECT_EQ(m.part(2)->get<MainBossParts>()->CurrentHealth, 70.0f);
}

}  // namespace
}  // namespace skylance
