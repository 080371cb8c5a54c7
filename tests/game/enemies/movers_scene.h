#pragma once
// A small arena for the enemy movers, aimed guns and the main boss: the cue player on recording
// audio, the ship (tag "PlayerPointer", a ship controller whose shot damage comes from the store)
// and its hull (tag "Player", a trigger), and helpers for templates, triggers and counting copies.
// Frames are one physics step long (0.02 s) unless a test asks otherwise. Nothing has ticked yet.

#include <string>

#include "enemy_scene.h"
#include "engine/physics/collider.h"
#include "engine/testing/harness.h"
#include "game/core/PrefKeys.h"
#include "game/player/PlayerController2.h"

namespace skylance::movers_test {

struct ArenaOptions {
  float shot_damage = 50.0f;  // the ship's "PlayerDamage0"
  bool ship = true;           // the ship and its hull are there at start
  float frame = 0.02f;        // seconds per tick
};

class Arena : public enemy_test::EnemyScene {
 public:
  explicit Arena(ArenaOptions o = {})
      : EnemyScene(o.frame, {"Rockets", "BossArrival", "EnemyShot", "Hits", "EnemyDestroy"}) {
    write(h.world().store(), Keys::PlayerDamage(0), o.shot_damage);
    if (o.ship) add_ship();
  }

  void add_ship(glm::vec3 at = {}) {
    sky::Object& s = h.create("Ship");
    s.set_tag("PlayerPointer");
    s.set_position(at);
    s.add<PlayerController2>();
    ship = s.ref();
    sky::Object& hullObject = h.create("Hull");
    hullObject.set_tag("Player");
    hullObject.set_position(at);
    hullObject.add<sky::SphereCollider>().radius = 1.0f;
    hull = hullObject.ref();
  }

  // The ship and its hull are destroyed, as when the mission is lost.
  void lose_ship() {
    h.world().destroy(ship);
    h.world().destroy(hull);
    h.frames(1);
  }

  // Moves the ship and its hull together.
  void move_ship(glm::vec3 to) {
    ship->set_position(to);
    hull->set_position(to);
  }

  // A point at `at` facing `facing` (a muzzle, a spawn point), optionally under `parent`.
  sky::Object& point(const std::string& name, glm::vec3 at, sky::Ref<sky::Object> parent = {}) {
    sky::Object& o = h.create(name, parent);
    o.set_position(at);
    return o;
  }

  // Live objects of that name anywhere in the scene (copies keep their template's name).
  int copies(const std::string& name) {
    int n = 0;
    for (sky::Object* root : h.world().roots()) n += count_in(*root, name);
    return n;
  }
  sky::Ref<sky::Object> ship;
  sky::Ref<sky::Object> hull;

 private:
  static int count_in(const sky::Object& o, const std::string& name) {
    int n = o.name() == name;
    for (const sky::Ref<sky::Object>& child : o.children())
      if (child) n += count_in(*child, name);
    return n;
  }
};

}  // namespace skylance::movers_test
