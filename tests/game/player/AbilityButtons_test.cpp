// The ability buttons: what one press fires or starts, touch ownership, and when the buttons can
// be pressed at all (rocket counts and a full power bar show them).

#include "game/player/AbilityButtons.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/pref_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "game/player/PlayerMP.h"
#include "ship_scene.h"

namespace skylance {
namespace {

using ship_test::clear_ship_flags;

// A ship with both rocket kinds and a power bar of 100 that lasts 5 s of boost, and a strip of
// ability buttons along the bottom of the screen. Frames are one physics step long.
class Abilities : public ::testing::Test {
 protected:
  Abilities() : h({}, 0.02f) {
    clear_ship_flags();
    sky::World& w = h.world();
    w.store().set_float("PlayerAbility0", 5.0f);

    sky::Object& spawn = w.create("RocketSpawn");
    spawn.set_position({1.0f, 0.0f, 4.0f});
    sky::Object& ship = w.create("Ship");
    ship.set_tag("PlayerPointer");
    ship_ctl = &ship.add<PlayerController2>();
    ship_ctl->RocketType1 = w.create_template("RocketOne").ref();
    ship_ctl->RocketType2 = w.create_template("RocketTwo").ref();
    ship_ctl->RocketSpawn = spawn.ref();

    sky::Object& hull = w.create("Hull");
    hull.set_tag("Player");
    power = &hull.add<PlayerMP>();
    power->PlayerPowerPoint = 100.0f;
  }
  ~Abilities() override { clear_ship_flags(); }

  // The n-th button of the strip, 100 px square.
  AbilityButtons& button(int n, bool rocket_one, bool rocket_two, bool speed, bool double_fire) {
    sky::Object& o = h.create("Button" + std::to_string(n));
    auto& r = o.add<sky::RectTransform>();
    r.anchor_min = r.anchor_max = r.pivot = {0.0f, 0.0f};
    r.position = {200.0f * static_cast<float>(n), 0.0f};
    r.size = {100.0f, 100.0f};
    auto& b = o.add<AbilityButtons>();
    b.RocketOne = rocket_one;
    b.RocketTwo = rocket_two;
    b.Speedboost = speed;
    b.DoubleFire = double_fire;
    return b;
  }
  static glm::vec2 at(int n) { return {200.0f * static_cast<float>(n) + 50.0f, 50.0f}; }
  void tap(int n, int finger = 0) {
    h.press(finger, at(n));
    h.release(finger, at(n));
  }
  int copies(const std::string& name) {
    int count = 0;
    for (sky::Object* o : h.world().roots()) count += o->name() == name;
    return count;
  }

  sky::Harness h;
  PlayerController2* ship_ctl = nullptr;
  PlayerMP* power = nullptr;
};

TEST_F(Abilities, OnePressDoesEveryKindItsFlagsName) {
  const struct {
    const char* name;
    bool one, two, speed, fire;
  } cases[] = {
      {"rocket one", true, false, false, false},
      {"rocket two", false, true, false, false},
      {"speed boost", false, false, true, false},
      {"double fire", false, false, false, true},
      {"rocket and speed boost", true, false, true, false},
      {"everything", true, true, true, true},
      {"nothing", false, false, false, false},
  };
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    clear_ship_flags();
    power->isUsingPower = false;
    button(i, c.one, c.two, c.speed, c.fire);
    h.frames(1);
    const int ones = copies("RocketOne"), twos = copies("RocketTwo");
    tap(i);
    EXPECT_EQ(copies("RocketOne") - ones, c.one ? 1 : 0);
    EXPECT_EQ(copies("RocketTwo") - twos, c.two ? 1 : 0);
    EXPECT_EQ(PlayerController2::isSpeedBoosted, c.speed);
    EXPECT_EQ(PlayerController2::isFireRateIncrease, c.fire);
    EXPECT_EQ(power->isUsingPower, c.speed || c.fire);
  }
}

TEST_F(Abilities, RocketsLeaveFromTheRocketSpawn) {
  button(0, true, false, false, false);
  h.frames(1);
  tap(0);
  ASSERT_EQ(copies("RocketOne"), 1);
  for (sky::Object* o : h.world().roots())
    if (o->name() == "RocketOne") {
      EXPECT_EQ(o->position(), glm::vec3(1.0f, 0.0f, 4.0f));
    }
}

// Every press fires, a second finger's too; only the finger that owns the button releases it.
TEST_F(Abilities, ASecondFingerFiresAgainButDoesNotReleaseTheButton) {
  AbilityButtons& b = button(0, true, false, false, false);
  h.frames(1);
  h.press(0, at(0));
  h.press(1, at(0));
  EXPECT_EQ(copies("RocketOne"), 2);
  h.release(1, at(0));
  EXPECT_TRUE(b.CanFire());
  h.release(0, at(0));
  EXPECT_FALSE(b.CanFire());
  h.press(1, at(0));  // the button is free again: the next finger owns it
  EXPECT_TRUE(b.CanFire());
  EXPECT_EQ(copies("RocketOne"), 3);
}

// The rocket button is the ship's rocket icon: shown only while the kind's count is above 0.
TEST_F(Abilities, ARocketButtonCanBePressedOnlyWhileRocketsAreLeft) {
  AbilityButtons& b = button(0, true, false, false, false);
  ship_ctl->RocketTypeOneIcon = b.object_ref();
  h.frames(1);
  tap(0);
  EXPECT_EQ(copies("RocketOne"), 0) << "hidden with no rockets on board";

  ship_ctl->AddRocketOne(2.0f);
  h.frames(1);
  tap(0);
  tap(0);
  EXPECT_EQ(copies("RocketOne"), 2);
  EXPECT_FALSE(b.object().active_self());
  tap(0);
  EXPECT_EQ(copies("RocketOne"), 2);
}

// The last rocket hides its button under the finger that fired it; that finger's release never
// reaches the hidden button, and the next finger must own it once rockets are back.
TEST_F(Abilities, AButtonHiddenUnderItsFingerIsFreeWhenShownAgain) {
  AbilityButtons& b = button(0, true, false, false, false);
  ship_ctl->RocketTypeOneIcon = b.object_ref();
  ship_ctl->AddRocketOne(1.0f);
  h.frames(1);
  h.press(0, at(0));  // the ship hides the button in the same frame
  ASSERT_FALSE(b.object().active_self());
  h.release(0, at(0));
  EXPECT_FALSE(b.CanFire());

  ship_ctl->AddRocketOne(2.0f);
  h.frames(1);
  ASSERT_TRUE(b.object().active_self());
  h.press(1, at(0));
  EXPECT_TRUE(b.CanFire());
  h.release(1, at(0));
  EXPECT_FALSE(b.CanFire()) << "the new finger owned the button";
  EXPECT_EQ(copies("RocketOne"), 2);
}

// The boost buttons are shown by the power bar only while it is full.
TEST_F(Abilities, ABoostButtonCanBePressedOnlyWithAFullPowerBar) {
  AbilityButtons& b = button(0, false, false, true, false);
  power->SpeedBoostButton = b.object_ref();
  h.frames(1);
  tap(0);
  ASSERT_TRUE(PlayerController2::isSpeedBoosted);
  h.seconds(1.5f);  // a drain tick took the bar below full
  EXPECT_LT(power->currentpower, 100.0f);
  EXPECT_FALSE(b.object().active_self());
  h.seconds(4.0f);  // the boost is over
  ASSERT_FALSE(PlayerController2::isSpeedBoosted);
  tap(0);
  EXPECT_FALSE(PlayerController2::isSpeedBoosted);

  power->AddMP(100.0f);
  h.frames(1);
  EXPECT_TRUE(b.object().active_self());
  tap(0);
  EXPECT_TRUE(PlayerController2::isSpeedBoosted);
}

TEST_F(Abilities, WithoutAShipAPressDoesNothing) {
  ship_ctl->object().set_active(false);
  AbilityButtons& b = button(0, true, false, true, false);
  h.frames(1);
  h.press(0, at(0));
  EXPECT_TRUE(b.CanFire());
  EXPECT_FALSE(PlayerController2::isSpeedBoosted);
  EXPECT_EQ(copies("RocketOne"), 0);
}

}  // namespace
}  // namespace skylance
