// The damage exchange between the ship and the enemies, row by row: who is hurt by which tag, by
// how much, what happens to the hitting object, and which contacts do nothing.

#include <gtest/gtest.h>

#include <string>

#include "combat_scene.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/HomingMissileEnemy.h"
#include "game/enemies/ShockDestruction.h"

namespace skylance {
namespace {

using combat_test::Mission;

enum class Receiver { hull, boss, shock, shot, missile };

const char* name_of(Receiver r) {
  switch (r) {
    case Receiver::hull:
      return "EnemyHP";
    case Receiver::boss:
      return "Boss";
    case Receiver::shock:
      return "ShockDestruction";
    case Receiver::shot:
      return "EnemyShot";
    case Receiver::missile:
      return "HomingMissileEnemy";
  }
  return "";
}

TEST(CombatExchange, EveryRuleOfBothTablesByTheOtherObjectsTag) {
  const struct {
    Receiver receiver;
    const char* tag;
    float lost;       // health taken off the receiver (enemies) or off the ship's hull (shots)
    bool other_gone;  // the touching object is destroyed
    bool self_gone;   // the receiver is destroyed
    float score;
  } rows[] = {
      // The ship's weapons against an enemy hull of 100 (ship damage 35, rocket damage 60).
      {Receiver::hull, "PlayerShot", 35.0f, true, false, 0.0f},
      {Receiver::hull, "PlayerMissile", 60.0f, true, false, 0.0f},
      {Receiver::hull, "Boundary", 0.0f, false, false, 0.0f},
      {Receiver::hull, "Enemy", 0.0f, false, false, 0.0f},
      {Receiver::hull, "Shield", 0.0f, false, false, 0.0f},
      {Receiver::hull, "Player", 0.0f, false, false, 0.0f},
      // A single-body boss of 200: 50 per shot whatever the ship's damage; scores on every
      // contact that is not a boundary or an enemy.
      {Receiver::boss, "PlayerShot", 50.0f, true, false, 5.0f},
      {Receiver::boss, "PlayerMissile", 0.0f, false, false, 5.0f},
      {Receiver::boss, "Player", 0.0f, false, false, 5.0f},
      {Receiver::boss, "Boundary", 0.0f, false, false, 0.0f},
      {Receiver::boss, "Enemy", 0.0f, false, false, 0.0f},
      // The shock wave removes "Enemy" only.
      {Receiver::shock, "Enemy", 0.0f, true, false, 7.0f},
      {Receiver::shock, "Minidrone", 0.0f, false, false, 0.0f},
      {Receiver::shock, "Helicopter", 0.0f, false, false, 0.0f},
      {Receiver::shock, "Airjet", 0.0f, false, false, 0.0f},
      {Receiver::shock, "Boundary", 0.0f, false, false, 0.0f},
      {Receiver::shock, "Player", 0.0f, false, false, 0.0f},
      // An enemy shot of 15 against the ship: the hull hurts it, the shield stops it, the rest
      // it flies through.
      {Receiver::shot, "Player", 15.0f, false, true, 0.0f},
      {Receiver::shot, "Shield", 0.0f, false, true, 0.0f},
      {Receiver::shot, "Enemy", 0.0f, false, false, 0.0f},
      {Receiver::shot, "Minidrone", 0.0f, false, false, 0.0f},
      {Receiver::shot, "Helicopter", 0.0f, false, false, 0.0f},
      {Receiver::shot, "Airjet", 0.0f, false, false, 0.0f},
      {Receiver::shot, "Boundary", 0.0f, false, false, 0.0f},
      {Receiver::shot, "PlayerShot", 0.0f, false, false, 0.0f},
      // An enemy homing missile is stopped by the shield alone and hurts nobody by itself.
      {Receiver::missile, "Shield", 0.0f, false, true, 0.0f},
      {Receiver::missile, "Player", 0.0f, false, false, 0.0f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(name_of(row.receiver)) + " touched by " + row.tag);
    Mission m;
    // The enemies' projectiles meet the hull itself; the ship's weapons meet a plain body, so no
    // hull rams the enemy.
    const bool on_hull = std::string(row.tag) == "Player" &&
                         (row.receiver == Receiver::shot || row.receiver == Receiver::missile);
    const glm::vec3 at = on_hull ? combat_test::kHullAt : glm::vec3(0.0f);
    EnemyHP* hull = nullptr;
    Boss* boss = nullptr;
    sky::Ref<sky::Object> receiver;
    switch (row.receiver) {
      case Receiver::hull:
        hull = &m.enemy(100.0f, at);
        receiver = hull->object_ref();
        break;
      case Receiver::boss:
        boss = &m.boss(200.0f, at);
        receiver = boss->object_ref();
        break;
      case Receiver::shock: {
        sky::Object& wave = m.body("ShockWave", "Untagged", at);
        wave.add<sky::AudioSource>().clip = "Shock.wav";
        wave.add<ShockDestruction>().scoreValue = 7;
        receiver = wave.ref();
        break;
      }
      case Receiver::shot: {
        sky::Object& shot = m.body("EnemyShot", "Untagged", at);
        shot.add<EnemyShot>().ShotDamagePoint = 15.0f;
        receiver = shot.ref();
        break;
      }
      case Receiver::missile: {
        sky::Object& missile = m.body("EnemyMissile", "Untagged", at);
        missile.add<HomingMissileEnemy>().speed = 0.0f;
        receiver = missile.ref();
        break;
      }
    }
    sky::Ref<sky::Object> other = on_hull ? m.hull->object_ref()
                                  : std::string(row.tag) == "PlayerMissile"
                                      ? m.rocket(at, 60.0f).ref()
                                      : m.body("Other", row.tag, at).ref();
    m.h.frames(1);

    float lost = 100.0f - m.hull->currenthealth;
    if (hull && receiver) lost = 100.0f - hull->currenthealth;
    if (boss && receiver) lost = 200.0f - boss->currenthealth;
    EXPECT_FLOAT_EQ(lost, row.lost);
    EXPECT_EQ(!other, row.other_gone);
    EXPECT_EQ(!receiver, row.self_gone);
    EXPECT_FLOAT_EQ(m.score(), row.score);
  }
}

}  // namespace
}  // namespace skylance
