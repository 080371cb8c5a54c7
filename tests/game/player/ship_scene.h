/*
 * Builds a playable ship in a fresh world and hands tests direct pointers to its parts. The
 * constructor resets the controller's shared flags, stores the ship's stats, creates the touch
 * areas and band markers, and only then the ship and hull that are wired to them. Tests change
 * fields through the pointers, then press fingers and run frames through the harness, which owns
 * the world everything lives in.
 */
#pragma once
// A small mission scene for the ship's tests: the flight pad on the left half of the screen, the
// fire area on the right half, the two band markers, the ship with two gun points, rockets,
// shield and effects, the hull object with its power bar, and a cue player on recording audio
// (../core/cue_player.h).
// Nothing has ticked yet: a test adjusts fields, then ticks (one physics step per 0.02 s frame).

#include <memory>
#include <string>

#include "../core/cue_player.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_effect.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "game/core/PrefKeys.h"
#include "game/player/PlayerController2.h"
#include "game/player/PlayerMP.h"
#include "game/player/SimpleTouchPad.h"
#include "game/player/TouchAreaButton.h"
#include "game/player/zmax.h"
#include "game/player/zmin.h"

namespace skylance::ship_test {

// Screen points inside the pad and the fire area.
inline constexpr glm::vec2 kOnPad{400.0f, 500.0f};
inline constexpr glm::vec2 kOnFireArea{1500.0f, 500.0f};

// The index selects the stored keys and is also copied to the controller, so both sides agree on
// the ship. Tests override single fields by name, as in {.ability = -1.0f}.
struct ShipStats {
  float index = 3.0f;
  float speed = 10.0f;   // "PlayerSpeed"
  float damage = 35.0f;  // "PlayerDamage"
  // With the bar's 100 points, 5 gives a drain of 100 / 5 = 20 per tick. Zero still writes the
  // key; only a negative value leaves it out.
  float ability = 5.0f;  // "PlayerAbility"; negative leaves the key absent
  float frame = 0.02f;   // seconds per tick
};

// These flags are static and outlive a scene, so a test that ends in mid-boost would otherwise
// pass its boost on to the next one.
inline void clear_ship_flags() {
  PlayerController2::isSpeedBoosted = false;
  PlayerController2::isShieldActivated = false;
  PlayerController2::isFireRateIncrease = false;
}

// The pointers are borrowed from objects in the world, so each is good only while its object
// exists: once the hull is destroyed, power must not be used.
class ShipScene {
 public:
  explicit ShipScene(ShipStats stats = {})
      : h(sky::WorldOptions{}, stats.frame), cues(h.world(), {"Theme", "PlayerShot", "Rockets"}) {
    clear_ship_flags();
    sky::World& w = h.world();
    // The stats are stored before any component exists, so they are in place whenever the ship or
    // the power bar reads them.
    sky::PrefStore& store = w.store();
    write(store, Keys::PlayerSpeed(stats.index), stats.speed);
    write(store, Keys::PlayerDamage(stats.index), stats.damage);
    if (stats.ability >= 0.0f) write(store, Keys::PlayerAbility(stats.index), stats.ability);

    pad = &area("Pad", {0.0f, 0.0f}, {0.5f, 1.0f}).add<SimpleTouchPad>();
    pad->smoothing = 1.0f;  // follows the finger at once unless a test says otherwise
    fire = &area("FireArea", {0.5f, 0.0f}, {1.0f, 1.0f}).add<TouchAreaButton>();

    rear = &h.create("ZMin");
    rear->set_position({0.0f, 0.0f, -100.0f});
    rear_marker = &rear->add<zmin>();
    front = &h.create("ZMax");
    front->set_position({0.0f, 0.0f, 100.0f});
    front_marker = &front->add<zmax>();

    // Must come after the areas and markers, since it takes references from fire, rear and front,
    // which are null until then.
    build_ship(stats.index);
    build_hull();
  }

  // Counts of live copies (templates are never found).
  size_t count_tagged(std::string_view tag) { return h.world().find_all_with_tag(tag).size(); }
  int plays(std::string_view cue) const { return cues.plays(cue); }
  glm::vec3 ship_position() const { return ship->object().position(); }

  // Declared before cues because members are built in this order and cues needs the world; on
  // destruction the world then goes last.
  sky::Harness h;
  cue_test::CuePlayer cues;
  SimpleTouchPad* pad = nullptr;
  TouchAreaButton* fire = nullptr;
  sky::Object* rear = nullptr;
  sky::Object* front = nullptr;
  zmin* rear_marker = nullptr;
  zmax* front_marker = nullptr;
  PlayerController2* ship = nullptr;
  sky::Rigidbody* body = nullptr;
  sky::Object* shield = nullptr;
  sky::ParticleEffect* speed_vfx = nullptr;
  sky::ParticleEffect* double_fire_vfx = nullptr;
  sky::Object* rocket_one_icon = nullptr;
  sky::Object* rocket_two_icon = nullptr;
  sky::Label* rocket_one_text = nullptr;
  sky::Label* rocket_two_text = nullptr;
  PlayerMP* power = nullptr;
  sky::Image* power_bar = nullptr;
  sky::Object* speed_button = nullptr;
  sky::Object* double_fire_button = nullptr;

 private:
  sky::Object& area(std::string name, glm::vec2 anchor_min, glm::vec2 anchor_max) {
    sky::Object& o = h.create(std::move(name));
    auto& rect = o.add<sky::RectTransform>();
    rect.anchor_min = anchor_min;
    rect.anchor_max = anchor_max;
    // Zero size adds nothing to the span between the anchors, so the area fills exactly its share
    // of the screen.
    rect.size = {0.0f, 0.0f};
    return o;
  }

  // Copies keep the template's tag, which is how count_tagged finds fired shots and rockets.
  sky::Ref<sky::Object> templ(std::string name, std::string tag) {
    sky::Object& t = h.create_template(std::move(name));
    t.set_tag(std::move(tag));
    return t.ref();
  }

  sky::ParticleEffect* effect(std::string name, sky::Object& parent) {
    auto& fx = h.create(std::move(name), parent.ref()).add<sky::ParticleEffect>();
    fx.loop = true;
    // Silent until told to play, so an effect seen running was started after the scene was built.
    fx.play_on_create = false;
    return &fx;
  }

  void build_ship(float index) {
    sky::Object& o = h.create("Ship");
    o.set_tag("PlayerPointer");
    body = &o.add<sky::Rigidbody>();
    ship = &o.add<PlayerController2>();
    PlayerController2& s = *ship;
    s.index = index;
    s.zmin = rear->ref();
    s.zmax = front->ref();
    s.XMIN = -100.0f;
    s.XMAX = 100.0f;
    s.rigidbody = body->ref_as<sky::Rigidbody>();
    s.tilt = 2.0f;
    s.fireRate = 0.2f;
    s.areaButton = fire->ref_as<TouchAreaButton>();
    s.shot = templ("Shot", "PlayerShot");
    // Two guns mean two shots per volley. As children of the ship they move and turn with it.
    for (float x : {-1.0f, 1.0f}) {
      sky::Object& gun = h.create("Gun", o.ref());
      gun.set_local_position({x, 0.0f, 2.0f});
      s.shotSpawn.push_back(gun.ref());
    }
    sky::Object& rocket_spawn = h.create("RocketSpawn", o.ref());
    rocket_spawn.set_local_position({0.0f, 0.0f, 3.0f});
    s.RocketSpawn = rocket_spawn.ref();
    s.RocketType1 = templ("RocketOne", "PlayerMissile");
    // Both rocket types share one tag, so a count of "PlayerMissile" covers them together.
    s.RocketType2 = templ("RocketTwo", "PlayerMissile");
    shield = &h.create("Shield", o.ref());
    shield->set_tag("Shield");
    s.Shield = shield->ref();
    speed_vfx = effect("SpeedVFX", o);
    double_fire_vfx = effect("DoubleFireVFX", o);
    s.SpeedVFX = speed_vfx->ref_as<sky::ParticleEffect>();
    s.DoubleFireVFX = double_fire_vfx->ref_as<sky::ParticleEffect>();

    rocket_one_icon = &h.create("RocketOneButton");
    rocket_two_icon = &h.create("RocketTwoButton");
    rocket_one_text = &h.create("RocketOneText").add<sky::Label>();
    rocket_two_text = &h.create("RocketTwoText").add<sky::Label>();
    s.RocketTypeOneIcon = rocket_one_icon->ref();
    s.RocketTypeTwoIcon = rocket_two_icon->ref();
    s.RocketType1Text = rocket_one_text->ref_as<sky::Label>();
    s.RocketType2Text = rocket_two_text->ref_as<sky::Label>();
  }

  void build_hull() {
    // The hull is a root object, not a child of the ship, so destroying it leaves the ship and its
    // controller in the world.
    sky::Object& o = h.create("Hull");
    o.set_tag("Player");
    power = &o.add<PlayerMP>();
    power->PlayerPowerPoint = 100.0f;
    power_bar = &h.create("PowerBar").add<sky::Image>();
    power->PowerBar = power_bar->ref_as<sky::Image>();
    speed_button = &h.create("SpeedBoostButton");
    double_fire_button = &h.create("DoubleFireButton");
    power->SpeedBoostButton = speed_button->ref();
    power->DoubleFireButton = double_fire_button->ref();
  }
};

}  // namespace skylance::ship_test
