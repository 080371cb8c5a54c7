// Every pickup's rule as the player sees it: what the hull's touch gives, the cue and effect,
// the pickup gone; contacts of other objects leave it where it is.

#include <gtest/gtest.h>

#include "../enemies/combat_scene.h"
#include "engine/log/log.h"
#include "engine/ui/label.h"
#include "game/pickups/GemPickup.h"
#include "game/pickups/HPUP.h"
#include "game/pickups/MPUP.h"
#include "game/pickups/PowerUPs.h"
#include "game/pickups/RocketPickup.h"
#include "game/pickups/ShieldPickUp.h"

namespace skylance {
namespace {

using combat_test::kHullAt;
using combat_test::Mission;
using combat_test::MissionOptions;

// A pickup of type T on the hull: the hull touches it at the next physics step.
template <class T>
T& pickup(Mission& m, glm::vec3 at = kHullAt) {
  // The world is not stepped here, so the caller can still set fields on the returned component
  // before the hull touches it.
  return m.body("Pickup", "Untagged", at).add<T>();
}

TEST(PickupRules, HealthIsAddedOnlyWhenDamagedAndNotCappedAtTheFullHull) {
  const struct {
    // Health and bar part ways above the maximum: 100 - 1 + 50 gives 149 health, while the bar
    // stops at 1.0.
    float damage, after, bar;
  } cases[] = {
      {0.0f, 100.0f, 1.0f},  // at full health: collected, gives nothing
      {1.0f, 149.0f, 1.0f},  // one point missing: the whole 50, above the maximum
      {60.0f, 90.0f, 0.9f},  // the bar moves by 50 / 100 from where it stood
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    Mission m;
    m.h.frames(1);
    if (c.damage > 0.0f) m.hull->TakeDamge(c.damage);
    HPUP& hp = pickup<HPUP>(m);
    hp.HitpointUp = 50.0f;
    hp.PickUpEffect = m.explosion;
    // Taken before the step, because the pickup destroys its object and hp must not be used after
    // that. The reference then tests false.
    const sky::Ref<sky::Object> it = hp.object_ref();
    m.h.frames(1);
    EXPECT_EQ(m.hull->currenthealth, c.after);
    EXPECT_FLOAT_EQ(m.hull_bar->fill_amount, c.bar);
    EXPECT_FALSE(it);
    EXPECT_EQ(m.plays("PowerUp"), 1);
    EXPECT_EQ(m.copies("Explosion"), 1);
  }
}

TEST(PickupRules, CoinsPayTheirSparkzEvenWhenNoPowerIsTaken) {
  // With an ability running the power stays at 50 instead of rising to 80, yet the coin is used up
  // and its Sparkz are paid in both cases.
  for (bool ability_running : {false, true}) {
    SCOPED_TRACE(ability_running);
    Mission m;
    m.h.frames(1);
    m.power->currentpower = 50.0f;
    m.power->isUsingPower = ability_running;
    MPUP& coin = pickup<MPUP>(m);
    coin.MPpointUp = 30.0f;
    coin.SparkzValue = 25;
    const sky::Ref<sky::Object> it = coin.object_ref();
    m.h.frames(1);
    EXPECT_EQ(m.power->currentpower, ability_running ? 50.0f : 80.0f);
    EXPECT_EQ(m.gc->Sparkz, 25.0f);
    // The payment must reach the store in the same step, not only the controller's own count.
    EXPECT_EQ(read(m.h.world().store(), Keys::Sparkz()), 25.0f);
    EXPECT_EQ(m.plays("CoinPickup"), 1);
    EXPECT_FALSE(it);
  }
}

TEST(PickupRules, ACoinWithoutAControllerSaysSoAndStillGivesPower) {
  Mission m(MissionOptions{.controller = false});
  m.h.frames(1);
  m.power->currentpower = 50.0f;
  MPUP& coin = pickup<MPUP>(m);
  coin.MPpointUp = 30.0f;
  coin.SparkzValue = 25;
  m.h.frames(1);
  EXPECT_TRUE(m.h.log().contains(sky::LogLevel::warning, "Cannot find 'GameController' script"));
  EXPECT_EQ(m.power->currentpower, 80.0f);
  // Sparkz are paid through the controller, so without one the saved balance stays at its default
  // while the power still rises from 50 to 80.
  EXPECT_EQ(read(m.h.world().store(), Keys::Sparkz()), 0.0f);
}

TEST(PickupRules, GemsGoToTheSavedBalanceOnlyForTheHullFoundAtStart) {
  Mission m;
  // Saved before the first frame, so the gems must add to an existing balance: 3 becomes 4, then
  // 5.
  write(m.h.world().store(), Keys::Gems(), 3.0f);
  m.h.frames(1);
  pickup<GemPickup>(m).Pickupeffect = m.explosion;
  // This gem lies 20 units away and must stay out of the first count; it is collected once the
  // hull is moved onto it.
  pickup<GemPickup>(m, kHullAt + glm::vec3(0.0f, 0.0f, 20.0f));
  m.h.frames(1);
  EXPECT_EQ(read(m.h.world().store(), Keys::Gems()), 4.0f);
  EXPECT_EQ(m.plays("GemPickup"), 1);
  EXPECT_EQ(m.copies("Explosion"), 1);
  m.hull->object().set_position(kHullAt + glm::vec3(0.0f, 0.0f, 20.0f));
  m.h.frames(1);
  EXPECT_EQ(read(m.h.world().store(), Keys::Gems()), 5.0f);  // two gems, two more

  // Another object tagged "Player" touches a gem: it stays.
  const sky::Ref<sky::Object> gem = pickup<GemPickup>(m, {0.0f, 0.0f, 60.0f}).object_ref();
  // The gem has to start while the real hull is the only object with the tag. If the decoy were
  // already there, the gem might pick it as its hull.
  m.h.frames(1);
  m.body("Decoy", "Player", {0.0f, 0.0f, 60.0f});
  m.h.frames(1);
  EXPECT_TRUE(gem);
  EXPECT_EQ(read(m.h.world().store(), Keys::Gems()), 5.0f);
}

TEST(PickupRules, AGemMadeWhileTheShipIsGoneIsNotCollectedByALaterOne) {
  Mission m(MissionOptions{.ship = false});
  const sky::Ref<sky::Object> gem = pickup<GemPickup>(m).object_ref();
  // The gem starts here and finds no hull. It does not look again, so the ship added next touches
  // it without effect.
  m.h.frames(1);
  m.add_ship();
  m.h.frames(2);
  EXPECT_TRUE(gem);
  EXPECT_EQ(read(m.h.world().store(), Keys::Gems()), 0.0f);
}

TEST(PickupRules, RocketsAddUpByKind) {
  Mission m;
  auto& one = m.h.create("RocketOneText").add<sky::Label>();
  auto& two = m.h.create("RocketTwoText").add<sky::Label>();
  // The labels are connected before the first frame, so the ship has them from its start.
  m.ship->RocketType1Text = one.ref_as<sky::Label>();
  m.ship->RocketType2Text = two.ref_as<sky::Label>();
  m.h.frames(1);
  // Each round collects one pickup before the next is made, so the second must add to the count: 2
  // + 2 = 4, not 2.
  for (int i = 0; i < 2; ++i) {
    auto& rockets = pickup<RocketTypeOnePickup>(m);
    rockets.RocketAmount = 2.0f;
    rockets.PickupEffect = m.explosion;
    m.h.frames(1);
  }
  // No effect is set on this one, which is why three pickups give three sounds but only two
  // explosions.
  pickup<RocketTypeTwoPickup>(m).RocketAmount = 3.0f;
  m.h.frames(2);
  EXPECT_EQ(one.text, "4");
  EXPECT_EQ(two.text, "3");
  EXPECT_EQ(m.plays("WeaponPickup"), 3);
  EXPECT_EQ(m.copies("Explosion"), 2);
  EXPECT_EQ(m.copies("Pickup"), 0);
}

TEST(PickupRules, TheShieldPickupRaisesTheShield) {
  Mission m;
  m.h.frames(1);
  const sky::Ref<sky::Object> it = pickup<ShieldPickUp>(m).object_ref();
  m.h.frames(1);
  EXPECT_TRUE(PlayerController2::isShieldActivated);
  EXPECT_FALSE(it);
}

TEST(PickupRules, BoostsByIdAndRemovedEvenWhenNoneApplies) {
  const struct {
    // Ids 0 to 2 each select one boost. 3 matches none, and the pickup must still disappear.
    int id;
    bool speed, shield, fire;
  } cases[] = {
      {0, true, false, false},
      {1, false, true, false},
      {2, false, false, true},
      {3, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Mission m;
    m.h.frames(1);
    PowerUPs& boost = pickup<PowerUPs>(m);
    boost.PowerupID = c.id;
    const sky::Ref<sky::Object> it = boost.object_ref();
    m.h.frames(1);
    // These flags are static and outlive a Mission, so the rows hold only if each new Mission
    // begins with them cleared.
    EXPECT_EQ(PlayerController2::isSpeedBoosted, c.speed);
    EXPECT_EQ(PlayerController2::isShieldActivated, c.shield);
    EXPECT_EQ(PlayerController2::isFireRateIncrease, c.fire);
    EXPECT_FALSE(it);
  }
}

TEST(PickupRules, WithoutAShipControllerBoostAndShieldPickupsGoAndGiveNothing) {
  Mission m;
  m.h.frames(1);
  // The hull is left in place and still touches the pickups, which is why they vanish although
  // there is no controller to receive anything.
  m.h.world().destroy(m.ship->object());
  m.h.frames(1);
  const sky::Ref<sky::Object> boost = pickup<PowerUPs>(m).object_ref();
  const sky::Ref<sky::Object> shield = pickup<ShieldPickUp>(m).object_ref();
  m.h.frames(1);
  EXPECT_FALSE(boost);
  EXPECT_FALSE(shield);
  EXPECT_FALSE(PlayerController2::isShieldActivated);
}

TEST(PickupRules, OnlyTheHullsTouchCollects) {
  Mission m;
  m.h.frames(1);
  const glm::vec3 away{0.0f, 0.0f, 60.0f};
  const sky::Ref<sky::Object> pickups[] = {
      pickup<HPUP>(m, away).object_ref(),
      pickup<MPUP>(m, away).object_ref(),
      pickup<ShieldPickUp>(m, away).object_ref(),
      pickup<RocketTypeOnePickup>(m, away).object_ref(),
      pickup<RocketTypeTwoPickup>(m, away).object_ref(),
      pickup<PowerUPs>(m, away).object_ref(),
  };
  // The pickups get a frame to start before anything touches them, so surviving is not just a
  // matter of being too new to react.
  m.h.frames(1);
  // The shot's tag begins with the hull's own, so the tag has to match in full.
  m.body("Shot", "PlayerShot", away);
  m.body("Rock", "Enemy", away);
  m.body("Edge", "Boundary", away);
  m.h.frames(1);
  for (const auto& it : pickups) EXPECT_TRUE(it);
  // Play counts are not negative, so a sum of 0 means that none of the three sounds was played.
  EXPECT_EQ(m.plays("PowerUp") + m.plays("CoinPickup") + m.plays("WeaponPickup"), 0);
}

}  // namespace
}  // namespace skylance
