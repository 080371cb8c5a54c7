// The touch-flown ship: its start from the store, speed steps, band clamp and roll, volleys,
// boosts, shield and rockets.

#include "game/player/PlayerController2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/math/math.h"
#include "ship_scene.h"

namespace skylance {
namespace {

using ship_test::kOnFireArea;
using ship_test::kOnPad;
using ship_test::ShipScene;
using ship_test::ShipStats;

class PlayerController2Test : public ::testing::Test {
 protected:
  ~PlayerController2Test() override { ship_test::clear_ship_flags(); }
};

bool same_rotation(glm::quat a, glm::quat b) {
  return std::abs(glm::dot(a, b)) > 0.99999f;
}

TEST_F(PlayerController2Test, StartReadsTheShipsKeysHidesTheShieldAndClearsTheFlags) {
  ShipScene s;
  s.ship->speed = 7.0f;
  // The first physics step comes before the first frame: it must already see the band as placed.
  s.rear->set_position({0, 0, 40});
  s.front->set_position({0, 0, 60});
  s.ship->object().set_position({0, 0, 50});
  s.speed_vfx->play();
  s.double_fire_vfx->play();
  // A boost whose routine died with the last mission's scene left its flag set.
  PlayerController2::isSpeedBoosted = true;
  PlayerController2::isShieldActivated = true;
  PlayerController2::isFireRateIncrease = true;
  EXPECT_EQ(s.ship->damagePerShot, 20.0f);

  s.h.frames(1);

  EXPECT_EQ(s.ship->damagePerShot, 35.0f);   // "PlayerDamage3"
  EXPECT_EQ(s.ship->AbilityDuration, 5.0f);  // "PlayerAbility3"
  EXPECT_EQ(s.ship->speed, 0.0f);
  EXPECT_EQ(s.ship->touchPad.get(), s.pad);
  EXPECT_FALSE(s.shield->active());
  EXPECT_FALSE(s.speed_vfx->is_playing());
  EXPECT_FALSE(s.double_fire_vfx->is_playing());
  EXPECT_FALSE(PlayerController2::isSpeedBoosted);
  EXPECT_FALSE(PlayerController2::isShieldActivated);
  EXPECT_FALSE(PlayerController2::isFireRateIncrease);
  EXPECT_EQ(s.plays("Theme"), 1);
  EXPECT_EQ(s.ship_position().z, 50.0f);
}

// Speeds after each physics step: the pad is held for `held.size()` steps, then released.
TEST_F(PlayerController2Test, SpeedRisesAndFallsInWholeSteps) {
  const struct {
    float top;
    std::vector<float> held;
    std::vector<float> released;
  } cases[] = {
      {10.0f, {4, 8, 12, 12}, {10.5f, 9, 7.5f, 6, 4.5f, 3, 1.5f, 0, 0}},
      {8.0f, {4, 8, 8}, {6.5f, 5, 3.5f, 2, 0.5f, -1, -1}},
      {12.0f, {4, 8, 12, 12}, {10.5f}},
      {0.0f, {0, 0}, {0, 0}},  // no "PlayerSpeed" key: the ship cannot move
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    ShipScene s({.speed = c.top});
    s.h.press(0, kOnPad);  // delivered after this frame's physics step
    s.h.world().pointer_drag(0, kOnPad + glm::vec2(50.0f, 0.0f));
    std::vector<float> held, released;
    for (size_t i = 0; i < c.held.size(); ++i) {
      // A release queued now is delivered after the step, so this step is still a held one.
      if (i + 1 == c.held.size()) s.h.world().pointer_up(0, kOnPad);
      s.h.frames(1);
      held.push_back(s.ship->speed);
    }
    for (size_t i = 0; i < c.released.size(); ++i) {
      s.h.frames(1);
      released.push_back(s.ship->speed);
    }
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(released, c.released);
  }
}

// Physics steps taken so far in the scene's world.
long steps_of(ShipScene& s) {
  const sky::Time& t = s.h.world().time();
  return std::lround(t.physics_clock / t.physics_step);
}

// The speed steps once per physics step, whatever the frame length: frames shorter than a step
// (some frames take no step) and longer ones (two steps in one frame).
TEST_F(PlayerController2Test, SpeedStepsOncePerPhysicsStepNotPerFrame) {
  for (float frame : {1.0f / 60.0f, 0.01f, 0.04f}) {
    SCOPED_TRACE(frame);
    ShipScene s({.frame = frame});
    s.h.press(0, kOnPad);  // held from the next step on
    const long held_from = steps_of(s);
    for (int i = 0; i < 12; ++i) {
      s.h.frames(1);
      const long held = steps_of(s) - held_from;
      EXPECT_EQ(s.ship->speed, std::min(4.0f * static_cast<float>(held), 12.0f)) << held;
    }
    s.h.release(0, kOnPad);
    const long released_from = steps_of(s);
    const float top = s.ship->speed;
    for (int i = 0; i < 12; ++i) {
      s.h.frames(1);
      const long released = steps_of(s) - released_from;
      EXPECT_EQ(s.ship->speed, std::max(top - 1.5f * static_cast<float>(released), 0.0f))
          << released;
    }
  }
}

TEST_F(PlayerController2Test, AfterReleaseTheShipCoastsOnItsLastHeadingAndCreepsBack) {
  ShipScene s({.speed = 8.0f});
  s.h.press(0, kOnPad);
  s.h.drag(0, kOnPad + glm::vec2(30.0f, 0.0f));  // heading +x
  s.h.frames(2);
  s.h.release(0, kOnPad);
  s.h.frames(1);
  EXPECT_EQ(s.body->velocity, glm::vec3(6.5f, 0.0f, 0.0f));
  s.h.frames(5);
  ASSERT_EQ(s.ship->speed, -1.0f);
  const float x = s.ship_position().x;
  s.h.frames(10);
  EXPECT_EQ(s.body->velocity, glm::vec3(-1.0f, 0.0f, 0.0f));
  EXPECT_NEAR(s.ship_position().x, x - 10 * 0.02f, 1e-4f);
}

// Pushed against each edge of the band for 3 s under the speed boost, the ship stays on it while
// the band advances. Each step clamps before the body moves, so the ship may stand one step of its
// own motion past the edge, plus the band's advance in that frame.
TEST_F(PlayerController2Test, BandHoldsTheBoostedShipAndItRollsAgainstItsSidewaysMotion) {
  const struct {
    const char* name;
    glm::vec2 drag;  // screen offset from the press; screen y up is world +z
    glm::vec3 velocity;
  } cases[] = {
      {"forward", {0, 40}, {0, 0, 18}},
      {"back", {0, -40}, {0, 0, -18}},
      {"right", {40, 0}, {18, 0, 0}},
      {"left", {-40, 0}, {-18, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShipScene s;  // top speed 10: the held speed settles at 12
    s.rear->set_position({0, 0, -2});
    s.front->set_position({0, 0, 3});
    s.ship->XMIN = -4.0f;
    s.ship->XMAX = 6.0f;
    s.ship->object().set_position({1, 2, 0});
    s.h.frames(1);
    s.ship->SpeedBoost();
    s.h.press(0, kOnPad);
    s.h.drag(0, kOnPad + c.drag);
    s.h.frames(3);
    EXPECT_EQ(s.body->velocity, c.velocity);
    EXPECT_TRUE(same_rotation(s.ship->object().rotation(),
                              sky::euler_degrees({0, 0, -2.0f * c.velocity.x})));
    const float slack = 18 * 0.02f + 5 * 0.02f + 1e-3f;
    for (int frame = 0; frame < 150; ++frame) {
      s.h.frames(1);
      const glm::vec3 p = s.ship_position();
      EXPECT_EQ(p.y, 0.0f);
      ASSERT_GE(p.x, s.ship->XMIN - slack);
      ASSERT_LE(p.x, s.ship->XMAX + slack);
      ASSERT_GE(p.z, s.ship->ZMIN - slack);
      ASSERT_LE(p.z, s.ship->ZMAX + slack);
    }
    EXPECT_TRUE(PlayerController2::isSpeedBoosted);
    // The limits followed the markers, which advanced 5 units per second of game clock.
    const double clock = s.h.world().time().game_clock;
    EXPECT_NEAR(s.front->position().z, 3.0 + 5.0 * clock, 1e-3);
    EXPECT_EQ(s.ship->ZMIN, s.rear_marker->currentposition);
    EXPECT_EQ(s.ship->ZMAX, s.front_marker->currentposition);
    EXPECT_EQ(s.ship->ZMAX, s.front->position().z);
    const glm::vec3 p = s.ship_position();
    const float edge = c.velocity.z > 0   ? p.z - s.ship->ZMAX
                       : c.velocity.z < 0 ? s.ship->ZMIN - p.z
                       : c.velocity.x > 0 ? p.x - s.ship->XMAX
                                          : s.ship->XMIN - p.x;
    EXPECT_NEAR(edge, 0.0f, slack);  // on the edge it was pushed against, not left behind
  }
}

// Game clock of each frame that fired a volley, with frames of 0.03 s and a cadence of 0.2 s: a
// volley at the first frame strictly past the cadence (or half of it) since the last one.
TEST_F(PlayerController2Test, VolleysFollowTheCadenceAndTheFireRateBoostHalvesIt) {
  const struct {
    bool boosted;
    std::vector<double> volleys;
  } cases[] = {
      {false, {0.06, 0.27, 0.48, 0.69}},
      {true, {0.06, 0.18, 0.30, 0.42, 0.54, 0.66}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boosted);
    ShipScene s({.frame = 0.03f});
    s.h.frames(1);
    if (c.boosted) s.ship->FireRateBoost();
    s.h.press(1, kOnFireArea);  // the volley comes in the same frame as the press
    std::vector<double> volleys{s.h.world().time().game_clock};
    ASSERT_EQ(s.count_tagged("PlayerShot"), 2u);  // one shot per gun point
    size_t shots = 2;
    for (int frame = 0; frame < 22; ++frame) {
      s.h.frames(1);
      const size_t now = s.count_tagged("PlayerShot");
      if (now == shots) continue;
      EXPECT_EQ(now, shots + 2);
      shots = now;
      volleys.push_back(s.h.world().time().game_clock);
    }
    ASSERT_EQ(volleys.size(), c.volleys.size());
    for (size_t i = 0; i < volleys.size(); ++i) EXPECT_NEAR(volleys[i], c.volleys[i], 1e-4);
    EXPECT_EQ(s.plays("PlayerShot"), static_cast<int>(c.volleys.size()));  // one cue per volley

    s.h.release(1, kOnFireArea);
    s.h.frames(30);
    EXPECT_EQ(s.count_tagged("PlayerShot"), shots);
  }
}

TEST_F(PlayerController2Test, ShotsLeaveEachGunPointWithItsPlacement) {
  ShipScene s;
  s.ship->object().set_position({5, 0, 1});
  s.ship->shotSpawn[0]->set_local_rotation(sky::euler_degrees({0, 30, 0}));
  s.h.frames(1);
  s.h.press(1, kOnFireArea);
  const auto shots = s.h.world().find_all_with_tag("PlayerShot");
  ASSERT_EQ(shots.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const sky::Object* gun = s.ship->shotSpawn[i].get();
    EXPECT_NEAR(glm::distance(shots[i]->position(), gun->position()), 0.0f, 1e-4f);
    EXPECT_TRUE(same_rotation(shots[i]->rotation(), gun->rotation()));
  }
  EXPECT_NEAR(glm::distance(shots[0]->position(), glm::vec3(4, 0, 3)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(shots[1]->position(), glm::vec3(6, 0, 3)), 0.0f, 1e-4f);
  EXPECT_TRUE(same_rotation(shots[0]->rotation(), sky::euler_degrees({0, 30, 0})));
}

TEST_F(PlayerController2Test, NoVolleyWithoutTheFireArea) {
  ShipScene s;
  s.h.press(0, kOnPad);  // steering is not firing
  s.h.frames(30);
  EXPECT_EQ(s.count_tagged("PlayerShot"), 0u);
  EXPECT_EQ(s.plays("PlayerShot"), 0);
}

// Two activations 3 s apart with an ability duration of 5 s: the first routine to end turns the
// effect off 5 s after the first activation; a pause in between does not count.
TEST_F(PlayerController2Test, TheFirstRoutineToEndTurnsTheEffectOff) {
  const struct {
    const char* name;
    void (PlayerController2::*activate)();
    bool* flag;
    sky::ParticleEffect* ShipScene::*vfx;  // played while on, or null
    bool uses_power;
  } cases[] = {
      {"speed", &PlayerController2::SpeedBoost, &PlayerController2::isSpeedBoosted,
       &ShipScene::speed_vfx, true},
      {"fire rate", &PlayerController2::FireRateBoost, &PlayerController2::isFireRateIncrease,
       &ShipScene::double_fire_vfx, true},
      {"shield", &PlayerController2::ShieldActive, &PlayerController2::isShieldActivated, nullptr,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShipScene s;
    s.h.frames(1);
    sky::ParticleEffect* vfx = c.vfx ? s.*c.vfx : nullptr;
    (s.ship->*c.activate)();
    EXPECT_TRUE(*c.flag);
    EXPECT_EQ(s.power->isUsingPower, c.uses_power);
    if (vfx) {
      EXPECT_TRUE(vfx->is_playing());
    }
    s.h.seconds(3.0f);
    (s.ship->*c.activate)();

    s.h.world().time().time_scale = 0.0f;
    s.h.seconds(4.0f);  // paused: stands still
    s.h.world().time().time_scale = 1.0f;

    s.h.seconds(1.9f);
    EXPECT_TRUE(*c.flag);
    EXPECT_EQ(s.shield->active(), c.activate == &PlayerController2::ShieldActive);
    s.h.seconds(0.2f);
    EXPECT_FALSE(*c.flag);
    EXPECT_FALSE(s.power->isUsingPower);
    if (vfx) {
      EXPECT_FALSE(vfx->is_playing());
    }
    EXPECT_FALSE(s.shield->active());
    s.h.seconds(4.0f);  // the second routine ends with nothing left to turn off
    EXPECT_FALSE(*c.flag);
  }
}

TEST_F(PlayerController2Test, AnAbilityDurationOfZeroEndsTheEffectAtTheNextFrame) {
  ShipScene s({.ability = -1.0f});  // no "PlayerAbility" key
  s.h.frames(1);
  ASSERT_EQ(s.ship->AbilityDuration, 0.0f);
  s.ship->SpeedBoost();
  s.ship->FireRateBoost();
  s.ship->ShieldActive();
  s.h.frames(1);
  EXPECT_FALSE(PlayerController2::isSpeedBoosted);
  EXPECT_FALSE(PlayerController2::isFireRateIncrease);
  EXPECT_FALSE(PlayerController2::isShieldActivated);
}

TEST_F(PlayerController2Test, RocketsFireFromTheSpawnPointAndTheirButtonsFollowTheCounts) {
  ShipScene s;
  s.h.frames(1);
  EXPECT_FALSE(s.rocket_one_icon->active());
  EXPECT_FALSE(s.rocket_two_icon->active());
  EXPECT_EQ(s.rocket_one_text->text, "0");

  s.ship->AddRocketOne(2.0f);
  s.ship->AddRocketTwo(1.0f);
  s.h.frames(1);
  EXPECT_TRUE(s.rocket_one_icon->active());
  EXPECT_TRUE(s.rocket_two_icon->active());
  EXPECT_EQ(s.rocket_one_text->text, "2");
  EXPECT_EQ(s.rocket_two_text->text, "1");

  s.ship->RocketOneFire();
  s.ship->RocketOneFire();
  s.ship->RocketTwoFire();
  s.h.frames(1);
  EXPECT_FALSE(s.rocket_one_icon->active());
  EXPECT_FALSE(s.rocket_two_icon->active());
  EXPECT_EQ(s.rocket_one_text->text, "0");
  EXPECT_EQ(s.rocket_two_text->text, "1");  // kind two's count is shown only while above 0
  EXPECT_EQ(s.plays("Rockets"), 3);

  const auto rockets = s.h.world().find_all_with_tag("PlayerMissile");
  ASSERT_EQ(rockets.size(), 3u);
  const sky::Object* spawn = s.ship->RocketSpawn.get();
  for (const sky::Object* r : rockets)
    EXPECT_NEAR(glm::distance(r->position(), spawn->position()), 0.0f, 1e-4f);
  EXPECT_EQ(rockets[0]->name(), "RocketOne");
  EXPECT_EQ(rockets[2]->name(), "RocketTwo");
}

}  // namespace
}  // namespace skylance
