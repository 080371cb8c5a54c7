#include "game/enemies/EnemyShot.h"

#include "engine/physics/collider.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

void EnemyShot::reflect(sky::Fields& f) {
  f("ShotDamagePoint", ShotDamagePoint);
  f("playerHP", playerHP);
  f("player", player);
  f("speed", speed);
  f.op("DealDamage", &EnemyShot::DealDamage);
}

void EnemyShot::on_start() {
  // Shots keep coming after the ship is lost: then there is no hull to store.
  player = find_tagged_object(world(), "Player");
  playerHP = find_tagged<PlayerHP>(world(), "Player");
}

void EnemyShot::on_physics_step() {
  object().translate({0.0f, 0.0f, speed * time().delta}, sky::Space::self);
}

void EnemyShot::on_trigger_enter(sky::Collider& other) {
  if (spent_) return;
  sky::Object& body = other.object();
  const std::string& tag = body.tag();
  if (tag == "Shield") {
    spent_ = true;
    world().destroy(object());
  } else if (tag == "Player") {
    // A shot fired before the ship existed (or stored no hull) hurts the hull it touches.
    if (!playerHP) playerHP = body.get_ref<PlayerHP>();
    spent_ = true;
    DealDamage();
    world().destroy(object());
  }
  // Enemies, boundaries and everything else: the shot flies on.
}

void EnemyShot::DealDamage() {
  if (playerHP) playerHP->TakeDamge(ShotDamagePoint);
}

}  // namespace skylance
