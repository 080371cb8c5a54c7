// The shock wave: an "Enemy" it touches is removed outright, once, with the wave's own sound, a
// shake and the wave's score; the enemy's own hull neither explodes, drops nor counts.

#include <gtest/gtest.h>

#include "combat_scene.h"
#include "engine/audio/recording_audio.h"
#include "engine/log/log.h"
#include "game/enemies/ShockDestruction.h"

namespace skylance {
namespace {

using combat_test::Mission;
using combat_test::MissionOptions;

sky::Object& wave(Mission& m) {
  sky::Object& o = m.body("ShockWave", "Untagged", {});
  o.add<sky::AudioSource>().clip = "Shock.wav";
  o.add<ShockDestruction>().scoreValue = 7;
  return o;
}

TEST(CombatShock, RemovesAnEnemyOutrightOnceWithItsOwnSoundAndShake) {
  Mission m;
  wave(m);
  EnemyHP& e = m.enemy(100.0f, {}, "Enemy");
  e.object().add<sky::SphereCollider>().radius = 0.5f;  // touches the wave twice
  const sky::Ref<sky::Object> enemy = e.object_ref();
  m.h.frames(1);
  EXPECT_FALSE(enemy);
  EXPECT_EQ(m.score(), 7.0f);
  EXPECT_EQ(m.cues.audio->play_count("Shock.wav"), 1);
  EXPECT_EQ(m.shaker->active_shakes(), 1u);
  EXPECT_EQ(m.copies("Explosion"), 0);
  EXPECT_EQ(m.copies("Drop"), 0);
  EXPECT_EQ(m.gc->TotalKills, 0.0f);
  EXPECT_EQ(m.plays("EnemyDestroy"), 0);
}

TEST(CombatShock, WithoutAControllerItSaysSoAndStillRemoves) {
  Mission m(MissionOptions{.controller = false});
  wave(m);
  const sky::Ref<sky::Object> enemy = m.body("Rock", "Enemy", {}).ref();
  m.h.frames(1);
  EXPECT_TRUE(m.h.log().contains(sky::LogLevel::warning, "Cannot find 'GameController' script"));
  EXPECT_FALSE(enemy);
}

}  // namespace
}  // namespace skylance
