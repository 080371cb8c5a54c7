// Destruction and collection happen once. Two killing contacts in one physics step (two shots of
// one volley, a second collider of the ship's hull) give one explosion, one drop, one kill, one
// score, one panel, one payment.

#include <gtest/gtest.h>

#include <functional>

#include "combat_scene.h"
#include "game/pickups/GemPickup.h"
#include "game/pickups/MPUP.h"

namespace skylance {
namespace {

using combat_test::kHullAt;
using combat_test::Mission;

TEST(CombatLatch, TwoKillingContactsInOneStepGiveOneDestruction) {
  const struct {
    const char* what;
    std::function<void(Mission&)> arrange;  // the receiver and its two contacts
    int explosions, drops, panels, kills;
    float score, sparkz, gems;
    int cues;  // plays of the collection's or destruction's cue
    const char* cue;
  } rows[] = {
      {"enemy hull",
       [](Mission& m) {
         m.enemy(10.0f);
         m.body("Shot", "PlayerShot", {});
         m.body("Shot", "PlayerShot", {});
       },
       1, 1, 0, 1, 10.0f, 0.0f, 0.0f, 1, "EnemyDestroy"},
      {"single-body boss",
       [](Mission& m) {
         m.boss(50.0f);
         m.body("Shot", "PlayerShot", {});
         m.body("Shot", "PlayerShot", {});
       },
       1, 1, 1, 0, 5.0f, 0.0f, 0.0f, 0, "EnemyDestroy"},
      {"coin pickup",
       [](Mission& m) {
         m.hull->object().add<sky::SphereCollider>().radius = 2.0f;
         sky::Object& coin = m.body("Coin", "Untagged", kHullAt);
         auto& pickup = coin.add<MPUP>();
         pickup.SparkzValue = 25;
         pickup.PickUpEffect = m.explosion;
       },
       1, 0, 0, 0, 0.0f, 25.0f, 0.0f, 1, "CoinPickup"},
      {"gem pickup",
       [](Mission& m) {
         m.hull->object().add<sky::SphereCollider>().radius = 2.0f;
         sky::Object& gem = m.body("Gem", "Untagged", kHullAt);
         gem.add<GemPickup>().Pickupeffect = m.explosion;
       },
       1, 0, 0, 0, 0.0f, 0.0f, 1.0f, 1, "GemPickup"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Mission m;
    m.h.frames(1);
    row.arrange(m);
    m.h.frames(3);
    EXPECT_EQ(m.copies("Explosion"), row.explosions);
    EXPECT_EQ(m.copies("Drop"), row.drops);
    EXPECT_EQ(m.copies("MissionCompletePanel"), row.panels);
    EXPECT_EQ(m.gc->TotalKills, static_cast<float>(row.kills));
    EXPECT_EQ(m.score(), row.score);
    EXPECT_EQ(read(m.h.world().store(), Keys::Sparkz()), row.sparkz);
    EXPECT_EQ(read(m.h.world().store(), Keys::Gems()), row.gems);
    EXPECT_EQ(m.plays(row.cue), row.cues);
  }
}

}  // namespace
}  // namespace skylance
