#pragma once
// A mission reduced to what combat meets: the cue player on recording audio, the game controller
// with its objective holder, a shaking camera, the ship (tag "PlayerPointer", its shot damage from
// the store) and its hull (tag "Player": hull points, power bar, a trigger). Enemies, shots and
// pickups are added by the tests; contacts are made by placing a trigger on another one.
// Frames are one physics step long (0.02 s). Nothing has ticked yet.

#include <memory>
#include <string>

#include "enemy_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/fx/camera_shaker.h"
#include "engine/physics/collider.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnemyHP.h"
#include "game/player/HomingMissilePlayer.h"
#include "game/player/PlayerController2.h"
#include "game/player/PlayerHP.h"
#include "game/player/PlayerMP.h"

namespace skylance::combat_test {

// Where the hull flies, far from where enemies are placed.
inline constexpr glm::vec3 kHullAt{0.0f, 0.0f, -50.0f};

struct MissionOptions {
  float shot_damage = 35.0f;  // the ship's "PlayerDamage0"
  float hull = 100.0f;        // "PlayerHealth0"
  bool ship = true;           // the ship and its hull are there at start
  bool controller = true;     // a game controller is there
  float frame = 0.02f;
};

class Mission : public enemy_test::EnemyScene {
 public:
  explicit Mission(MissionOptions o = {})
      : EnemyScene(o.frame,
                   {"Hits", "EnemyDestroy", "PowerUp", "CoinPickup", "GemPickup", "WeaponPickup"}) {
    sky::World& w = h.world();
    write(w.store(), Keys::PlayerDamage(0), o.shot_damage);
    write(w.store(), Keys::PlayerHealth(0), o.hull);
    write(w.store(), Keys::PlayerAbility(0), 5.0f);
    if (o.controller) {
      sky::Object& tasks = w.create("TaskManager");
      tasks.set_tag("TaskManager");
      tasks.add<TaskManager>();
      sky::Object& ctl = w.create("GameController");
      ctl.set_tag("GameController");
      gc = &ctl.add<GameController>();
      gc->forGame = true;
    }
    sky::Object& camera = w.create("MainCamera");
    camera.set_tag("MainCamera");
    shaker = &camera.add<sky::CameraShaker>();
    if (o.ship) add_ship();
  }

  // The ship and its hull, as a continue or a later spawn would bring them.
  void add_ship() {
    sky::Object& s = h.create("Ship");
    s.set_tag("PlayerPointer");
    ship = &s.add<PlayerController2>();
    sky::Object& hullObject = h.create("Hull");
    hullObject.set_tag("Player");
    hullObject.set_position(kHullAt);
    hullObject.add<sky::SphereCollider>().radius = 1.0f;
    hull = &hullObject.add<PlayerHP>();
    hull_bar = &h.create("HullBar").add<sky::Image>();
    hull->HealthBar = hull_bar->ref_as<sky::Image>();
    power = &hullObject.add<PlayerMP>();
    power->PlayerPowerPoint = 100.0f;
  }

  // The ship's hull is destroyed, as at the end of a lost mission.
  void lose_ship() {
    h.world().destroy(*h.world().find_with_tag("Player"));
    h.world().destroy(*h.world().find_with_tag("PlayerPointer"));
    hull = nullptr;
    ship = nullptr;
    power = nullptr;
    h.frames(1);
  }

  // An enemy hull with a trigger of radius 1, an explosion, a hit effect and a drop.
  EnemyHP& enemy(float health, glm::vec3 at = {}, const std::string& tag = "Minidrone") {
    sky::Object& o = h.create("Enemy-" + tag);
    o.set_tag(tag);
    o.set_position(at);
    o.add<sky::SphereCollider>().radius = 1.0f;
    EnemyHP& e = o.add<EnemyHP>();
    e.enemyhealth = health;
    e.scoreValue = 10.0f;
    e.miniDrone = true;
    e.explosion = explosion;
    e.Hit = hit;
    e.PowerUps = drop;
    return e;
  }

  // A single-body boss with its hit sound, effects, panel and health drop.
  Boss& boss(float health, glm::vec3 at = {}) {
    sky::Object& o = h.create("Boss");
    o.set_tag("Boss");
    o.set_position(at);
    o.add<sky::SphereCollider>().radius = 2.0f;
    o.add<sky::AudioSource>().clip = "BossHit.wav";
    Boss& b = o.add<Boss>();
    b.BossHealth = health;
    b.scoreValue = 5;
    b.explosion = explosion;
    b.Hit = hit;
    b.PlusHealth = drop;
    b.MissionCompletePanel = panel;
    boss_bar = &h.create("BossBar").add<sky::Image>();
    b.BossHealthBar = boss_bar->ref_as<sky::Image>();
    return b;
  }

  // A ship's homing rocket touching `at`.
  sky::Object& rocket(glm::vec3 at, float damage) {
    sky::Object& r = body("Rocket", "PlayerMissile", at);
    r.add<HomingMissilePlayer>().missileDamage = damage;
    return r;
  }

  // Live objects of that name (copies keep their template's name; templates are not counted).
  int copies(const std::string& name) {
    int n = 0;
    for (sky::Object* o : h.world().roots()) n += o->name() == name;
    return n;
  }
  // The first live object of that name, or null.
  sky::Object* copy_named(const std::string& name) {
    for (sky::Object* o : h.world().roots())
      if (o->name() == name) return o;
    return nullptr;
  }
  bool alive(const sky::Ref<sky::Object>& o) const { return static_cast<bool>(o); }
  float score() const { return gc->score; }

  sky::Ref<sky::Object> explosion = templ("Explosion");
  sky::Ref<sky::Object> hit = templ("Hit");
  sky::Ref<sky::Object> drop = templ("Drop");
  sky::Ref<sky::Object> panel = templ("MissionCompletePanel");
  sky::Image* boss_bar = nullptr;
  GameController* gc = nullptr;
  sky::CameraShaker* shaker = nullptr;
  PlayerController2* ship = nullptr;
  PlayerHP* hull = nullptr;
  sky::Image* hull_bar = nullptr;
  PlayerMP* power = nullptr;
};

}  // namespace skylance::combat_test
