// The flight components as content authors write them: every authored field by its content name,
// references to markers, gun points, templates and widgets, and the simple controller's box.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../content_fixture.h"
#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/testing/harness.h"
#include "game/core/PrefKeys.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerController2.h"
#include "game/player/PlayerMP.h"
#include "game/player/SimpleTouchPad.h"
#include "game/player/xmin.h"
#include "game/player/zmax.h"
#include "game/player/zmin.h"
#include "ship_scene.h"

namespace skylance {
namespace {

// References come in two forms: a leading "/" walks a path through the scene's objects, a leading
// "#" names a template. Several are shared on purpose: GunL serves as a shot spawn and as the
// rocket spawn, and both rocket types use one template. The ship's touchPad is left out, so
// loading cannot fill it.
constexpr const char* kScene = R"({
  "templates": [
    {"name": "Bolt", "tag": "PlayerShot"},
    {"name": "Rocket", "tag": "PlayerMissile"}
  ],
  "objects": [
    {"name": "Pad", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0.5, 1], "size": [0, 0]},
      {"type": "SimpleTouchPad", "smoothing": 0.5}]},
    {"name": "Fire", "components": [
      {"type": "RectTransform", "anchor_min": [0.5, 0], "anchor_max": [1, 1], "size": [0, 0]},
      {"type": "TouchAreaButton"}]},
    {"name": "Rear", "position": [0, 0, -10], "components": [{"type": "zmin", "speed": 2}]},
    {"name": "Front", "position": [0, 0, 10], "components": [{"type": "zmax", "speed": 2}]},
    {"name": "Side", "components": [{"type": "xmin"}]},
    {"name": "Ship", "tag": "PlayerPointer",
     "components": [
       {"type": "Rigidbody"},
       {"type": "PlayerController2", "zmin": "/Rear", "zmax": "/Front", "XMIN": -6, "XMAX": 6,
        "rigidbody": "/Ship", "tilt": 1.5, "shot": "#Bolt", "Shield": "/Ship/Shell",
        "shotSpawn": ["/Ship/GunL", "/Ship/GunR"], "RocketSpawn": "/Ship/GunL",
        "fireRate": 0.25, "areaButton": "/Fire", "index": 1, "RocketType1": "#Rocket",
        "RocketType2": "#Rocket", "RocketType1Text": "/Hud/One", "RocketType2Text": "/Hud/Two",
        "RocketTypeOneIcon": "/Hud/OneButton", "RocketTypeTwoIcon": "/Hud/TwoButton",
        "SpeedVFX": "/Ship/Trail", "DoubleFireVFX": "/Ship/Flash"}],
     "children": [
       {"name": "GunL", "position": [-1, 0, 1]},
       {"name": "GunR", "position": [1, 0, 1]},
       {"name": "Shell", "tag": "Shield"},
       {"name": "Trail", "components": [{"type": "ParticleEffect", "loop": true}]},
       {"name": "Flash", "components": [{"type": "ParticleEffect", "loop": true}]}]},
    {"name": "Hull", "tag": "Player", "components": [
      {"type": "PlayerMP", "PlayerPowerPoint": 50, "PowerBar": "/Hud/Power",
       "SpeedBoostButton": "/Hud/Speed", "DoubleFireButton": "/Hud/Double"}]},
    {"name": "Hud", "children": [
      {"name": "One", "components": [{"type": "Label"}]},
      {"name": "Two", "components": [{"type": "Label"}]},
      {"name": "OneButton"}, {"name": "TwoButton"},
      {"name": "Power", "components": [{"type": "Image"}]},
      {"name": "Speed"}, {"name": "Double"}]},
    {"name": "Keyboard ship", "components": [
      {"type": "PlayerController", "speed": 4, "tilt": 2, "fireRate": 0.5, "shot": "#Bolt",
       "shotSpawn": "/Keyboard ship",
       "boundary": {"xMin": -1, "xMax": 2, "zMin": -3, "zMax": 4}}]}
  ]})";

TEST(FlightContent, AnAuthoredShipLoadsAndFlies) {
  // The ship's boost flags are static and outlive a world, so a boost left on by an earlier test
  // would carry over into this ship.
  ship_test::clear_ship_flags();
  std::vector<sky::ContentError> errors;
  std::optional<sky::PreparedScene> prepared =
      sky::prepare_scene_text(kScene, "flight.json", std::filesystem::temp_directory_path(),
                              content_test::game_registry(), errors);
  // Stops here on failure, because the scene is dereferenced below; the collected errors become
  // the failure message.
  ASSERT_TRUE(prepared) << sky::join_errors(errors);

  sky::Harness h(sky::WorldOptions{}, 0.02f);
  sky::build_scene(*prepared, h.world());
  sky::World& w = h.world();
  // The ship has "index" 1, hence the key for ship 1. The speed goes into the store before the
  // first frame runs, since the ship takes its figures from there rather than from the scene.
  write(w.store(), Keys::PlayerSpeed(1), 10.0f);
  h.frames(1);

  auto* ship = w.find_component<PlayerController2>();
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->shotSpawn.size(), 2u);
  // Nothing in the scene text sets this reference, so a match means the ship found the only pad by
  // itself during the first frame.
  EXPECT_EQ(ship->touchPad.get(), w.find_component<SimpleTouchPad>());
  // The front marker starts at z = 10 and moves at 2 units per second, so one 0.02 s frame puts it
  // at 10.04. The ship's limit has to follow the marker after that move; a copy of the authored
  // position would give 10.
  EXPECT_EQ(ship->ZMAX, 10.0f + 2.0f * 0.02f);
  EXPECT_NE(w.find("Side")->get<xmin>(), nullptr);
  EXPECT_EQ(w.find_component<PlayerMP>()->currentpower, 50.0f);
  // The box is a nested object in the content, so these four values show that loading descends
  // into a struct field.
  const Done_Boundary& box = w.find_component<PlayerController>()->boundary;
  EXPECT_EQ(box.xMin, -1.0f);
  EXPECT_EQ(box.xMax, 2.0f);
  EXPECT_EQ(box.zMin, -3.0f);
  EXPECT_EQ(box.zMax, 4.0f);

  // The pad covers the left half of the screen and the fire area the right half. Separate fingers
  // are needed because each widget belongs to the finger that pressed it.
  h.press(0, {400, 500});
  h.press(1, {1500, 500});
  // One bolt per gun point, fired by the press itself before another frame runs. The Bolt template
  // has the same tag, so a count of 2 also shows that templates are not found by tag.
  EXPECT_EQ(w.find_all_with_tag("PlayerShot").size(), 2u);
  // Moving straight up from the press point gives the direction (0, 1), which the ship turns into
  // motion along +z.
  h.drag(0, {400, 600});  // forward
  h.frames(10);
  // Ten frames of 0.02 s at speed 10 cover about 2 units at full deflection. The bound of 1 leaves
  // room for the pad's smoothing of 0.5, which needs two reads to reach the full direction.
  EXPECT_GT(w.find("Ship")->position().z, 1.0f);
}

// Content files name the flight types, their fields and the operations buttons bind; a rename or
// a slip in a name must show up here.
TEST(FlightContent, EveryFlightTypeIsRegisteredWithItsContentNames) {
  // Operations are listed as their name followed by a suffix for the argument kind, so changing
  // what a button must pass fails the test just as a rename does.
  const std::string none = content_test::arg(sky::ArgKind::none);
  const std::string real = content_test::arg(sky::ArgKind::real);
  const struct {
    const char* type;
    std::vector<std::string> names;
  } cases[] = {
      {"SimpleTouchPad",
       {"smoothing", "origin", "direction", "smoothDirection", "touched", "pointerID"}},
      {"TouchAreaButton", {}},
      {"zmin", {"currentposition", "speed"}},
      {"zmax", {"currentposition", "speed"}},
      {"xmin", {}},
      {"PlayerController2",
       {"zmin",
        "zmax",
        "ZMIN",
        "ZMAX",
        "XMAX",
        "XMIN",
        "rigidbody",
        "speed",
        "tilt",
        "damagePerShot",
        "shot",
        "Shield",
        "shotSpawn",
        "RocketSpawn",
        "fireRate",
        "touchPad",
        "areaButton",
        "index",
        "AbilityDuration",
        "RocketType1",
        "RocketType2",
        "RocketType1Text",
        "RocketType2Text",
        "RocketTypeOneIcon",
        "RocketTypeTwoIcon",
        "SpeedVFX",
        "DoubleFireVFX",
        "SpeedBoost" + none,
        "FireRateBoost" + none,
        "ShieldActive" + none,
        "shield" + none,
        "AddRocketOne" + real,
        "AddRocketTwo" + real,
        "RocketOneFire" + none,
        "RocketTwoFire" + none}},
      {"PlayerMP",
       {"PlayerPowerPoint", "PowerBar", "currentpower", "SpeedBoostButton", "DoubleFireButton",
        "isUsingPower", "AddMP" + real}},
      {"PlayerController", {"speed", "tilt", "boundary", "shot", "shotSpawn", "fireRate"}},
  };
  const sky::ComponentRegistry registry = content_test::game_registry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto made = registry.create(c.type);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type_name(), c.type);
    // Whole lists are compared in order: a field that is added, dropped or moved fails as well,
    // and a new field must be entered in the table at its reflected position.
    EXPECT_EQ(content_test::reflected_names(*made), c.names);
  }
  // The boundary is reflected directly instead of being created by the registry, as it is a plain
  // value inside PlayerController and not a component.
  Done_Boundary boundary;
  EXPECT_EQ(content_test::reflected_names(boundary),
            (std::vector<std::string>{"xMin", "xMax", "zMin", "zMax"}));
}

}  // namespace
}  // namespace skylance
