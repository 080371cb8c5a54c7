// The single-body boss: a fixed 50 per ship's shot, its bar, hit effect and own hit sound, the
// score on every contact not ignored, and its end: the mission-complete panel, a hard shake, the
// explosion and the health drop where it died.

#include <gtest/gtest.h>

#include "combat_scene.h"
#include "engine/audio/recording_audio.h"
#include "engine/log/log.h"

namespace skylance {
namespace {

using combat_test::Mission;
using combat_test::MissionOptions;

TEST(CombatBoss, EveryShotTakesFiftyAndScoresUntilTheOneThatEndsIt) {
  Mission m(MissionOptions{.shot_damage = 35.0f});
  m.h.world().find_template("MissionCompletePanel")->set_position({0.0f, 5.0f, 0.0f});
  Boss& boss = m.boss(120.0f, {2.0f, 0.0f, 30.0f});
  const sky::Ref<sky::Object> body = boss.object_ref();
  m.h.frames(1);
  EXPECT_EQ(boss.currenthealth, 120.0f);

  m.body("Shot", "PlayerShot", {2.0f, 0.0f, 30.0f});
  m.h.frames(1);
  EXPECT_EQ(boss.currenthealth, 70.0f);
  EXPECT_FLOAT_EQ(m.boss_bar->fill_amount, 70.0f / 120.0f);
  EXPECT_EQ(m.copies("Hit"), 1);
  EXPECT_EQ(m.cues.audio->play_count("BossHit.wav"), 1);
  EXPECT_EQ(m.score(), 5.0f);

  m.body("Shot", "PlayerShot", {2.0f, 0.0f, 30.0f});
  m.h.frames(1);
  EXPECT_EQ(m.copies("MissionCompletePanel"), 0);
  // 120 is no multiple of 50: the third shot takes it to -30 and ends it.
  m.body("Shot", "PlayerShot", {2.0f, 0.0f, 30.0f});
  m.h.frames(1);
  EXPECT_FALSE(body);
  EXPECT_EQ(m.score(), 15.0f);
  EXPECT_EQ(m.cues.audio->play_count("BossHit.wav"), 3);
  sky::Object* panel = m.copy_named("MissionCompletePanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->position(), glm::vec3(0.0f, 5.0f, 0.0f));  // where the template stands
  EXPECT_EQ(m.copy_named("Explosion")->position(), glm::vec3(2.0f, 0.0f, 30.0f));
  EXPECT_EQ(m.copy_named("Drop")->position(), glm::vec3(2.0f, 0.0f, 30.0f));
  EXPECT_EQ(m.shaker->active_shakes(), 1u);
}

TEST(CombatBoss, RocketsAndTheShipItselfScoreOnEveryContactWithoutHurting) {
  Mission m;
  Boss& boss = m.boss(100.0f);
  m.h.frames(1);
  const sky::Ref<sky::Object> rocket = m.rocket({}, 60.0f).ref();
  m.body("ShipWing", "Player", {});
  m.h.frames(1);
  EXPECT_EQ(boss.currenthealth, 100.0f);
  EXPECT_EQ(m.score(), 10.0f);
  EXPECT_TRUE(rocket);  // the boss neither takes it nor destroys it
}

TEST(CombatBoss, WithoutAControllerItSaysSoAndStillEndsTheMission) {
  Mission m(MissionOptions{.controller = false});
  const sky::Ref<sky::Object> body = m.boss(50.0f).object_ref();
  m.h.frames(1);
  EXPECT_TRUE(m.h.log().contains(sky::LogLevel::warning, "Cannot find 'GameController' script"));
  m.body("Shot", "PlayerShot", {});
  m.h.frames(1);
  EXPECT_FALSE(body);
  EXPECT_EQ(m.copies("MissionCompletePanel"), 1);
}

}  // namespace
}  // namespace skylance
