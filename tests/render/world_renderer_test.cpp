// The world renderer's frames, probed region by region (never whole golden pictures): the sea,
// the ships, the enemies' sizes, the depth buffer, draw calls, repeatability. Scenes come from
// content, played as `skylance run` plays them, or from small fixture worlds.

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/math/math.h"
#include "engine/render/particle_effect.h"
#include "engine/render/visual.h"
#include "world_renderer_frames.h"

namespace {

using render_test::Changed;
using render_test::kH;
using render_test::kW;
using render_test::luminance;
using render_test::Pixels;
using render_test::Rgba;
using render_test::WorldFrames;

// Hides every ship of the mission but the one at `index` (-1 hides them all).
void show_ship(sky::World& world, int index) {
  // Sets all three ships each time, so a ship hidden by an earlier call comes back when its index
  // is asked for. With index 1, Ship0 and Ship2 go off and Ship1 goes on.
  for (int i = 0; i < 3; ++i) world.find("Ships/Ship" + std::to_string(i))->set_active(i == index);
}

TEST(WorldRenderer, EveryFlightShowsSkyAboveAHazyHorizonAndTheSeaBelow) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  struct Case {
    const char* scene;
    double at;
  };
  for (Case c : {Case{"1", 5}, Case{"1", 20}, Case{"1", 40}, Case{"2", 30}, Case{"3", 30},
                 Case{"4", 30}, Case{"5", 30}, Case{"Survival", 30}, Case{"BossMode", 20},
                 Case{SKYLANCE_CONTENT_DIR "/scenes/Practice.json", 5}}) {
    SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.at) + " s");
    auto session = render_test::played(c.scene, c.at);
    ASSERT_TRUE(session);
    // A scene may be given as a path, whose slashes don't belong in a picture's name. The stem
    // turns ".../Practice.json" into "Practice", and "1" stays "1", giving "Practice_5" and "1_5".
    const std::string name = std::filesystem::path(c.scene).stem().string();
    const Pixels p =
        frames.draw(session->world(), name + "_" + std::to_string(static_cast<int>(c.at)));
    // Sky is bright and at least as blue as red, so pale haze still counts: (120,170,230) passes.
    // Sea is darker and clearly bluer than red: (20,70,110) passes, as 110 > 20 + 40.
    auto sky = [](Rgba x) { return x.b > 200 && x.r > 100 && x.b >= x.r; };
    auto sea = [](Rgba x) { return x.b > x.r + 40 && luminance(x) < 150; };
    // Rows 40 to 420 are left out, since the horizon's height and haze vary there. The shares stay
    // below 1 so that ships, enemies and foam may cover part of either band.
    EXPECT_GT(p.share(0, 0, kW, 40, sky), 0.95) << "the top is sky";
    EXPECT_GT(p.share(0, 420, kW, kH, sea), 0.6) << "the lower part is sea";
  }
}

TEST(WorldRenderer, TheSeaIsNotOneColourAndMovesBetweenFramesHalfASecondApart) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  auto session = render_test::played("1", 20.0);
  ASSERT_TRUE(session);
  // Over the sea between the horizon and the ship, clear of the ship and most enemies.
  const int x0 = 0, y0 = 200, x1 = kW, y1 = 400;
  show_ship(session->world(), -1);
  const Pixels a = frames.draw(session->world(), "at_20");
  render_test::play_on(*session, 0.5);
  // Hidden again after the half second of play, so that neither picture holds a ship whatever the
  // session did in between; a ship in one of them would count as moving sea.
  show_ship(session->world(), -1);
  const Pixels b = frames.draw(session->world(), "at_20.5");

  std::set<int> shades;
  double sum = 0, sum2 = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgba c = a.at(x, y);
      // Drops each channel to 32 steps and packs the three into one number, five bits each, so
      // that near-equal colours count once. (40,100,200) becomes 5, 12, 25 and then 5529.
      shades.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
      const double l = luminance(c);
      sum += l;
      sum2 += l * l;
      ++n;
    }
  // The standard deviation, from the mean of the squares less the square of the mean. Brightnesses
  // 90 and 110 give 10100 - 10000 = 100, so a spread of 10.
  const double spread = std::sqrt(sum2 / n - (sum / n) * (sum / n));
  EXPECT_GT(shades.size(), 60u) << "waves, glints and foam, not one flat colour";
  EXPECT_GT(spread, 6.0);
  // The region is 1280 x 200, or 256000 pixels, so more than 64000 of them must differ.
  const int moved = a.differing(b, x0, y0, x1, y1, 6);
  EXPECT_GT(moved, (x1 - x0) * (y1 - y0) / 4) << "half a second later the sea has moved";
}

// The mission's ship `index` flying where ship 0 flies, level, without its shield, its effects
// idle (an object made active starts its effects), every other ship hidden.
sky::Object& fly_only(sky::World& world, int index, glm::vec3 at) {
  show_ship(world, index);
  sky::Object& ship = *world.find("Ships/Ship" + std::to_string(index));
  ship.set_position(at);
  // glm's quaternion takes w first, so this is no rotation at all.
  ship.set_rotation(glm::quat(1, 0, 0, 0));
  // This must come after show_ship: making the ship active would start the effects again.
  for (const char* effect : {"Trail", "Flash"})
    ship.find_child(effect)->get<sky::ParticleEffect>()->stop();
  ship.find_child("Shell")->set_active(false);
  return ship;
}

TEST(WorldRenderer, EachShipFliesLowInThePictureAndBanksWithItsRoll) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  auto session = render_test::played("1", 3.0);
  ASSERT_TRUE(session);
  sky::World& world = session->world();
  // Taken as a copy before the loop, because the loop moves Ship0 itself; all three ships are then
  // compared at the same place.
  const glm::vec3 at = world.find("Ships/Ship0")->position();
  // Without the sea there are no shadows: what changes is the ship alone.
  world.find("Rig/Ocean")->set_active(false);
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE("ship " + std::to_string(index));
    // The ship starts 1000 units down, out of view but active. The empty picture is thus drawn
    // without switching the ship off, and it need not be made active again, which would restart
    // its effects.
    sky::Object& ship = fly_only(world, index, at - glm::vec3(0, 1000, 0));
    const std::string name = "ship" + std::to_string(index);
    const Pixels empty = frames.draw(world, name + "_hidden");
    ship.set_position(at);
    const Changed level = render_test::changed(frames.draw(world, name + "_level"), empty);
    // Rows count downwards from the top, so a larger y is lower in the picture: the middle of the
    // ship must lie below row 396 of 720.
    EXPECT_GT(level.centre_y(), kH * 0.55) << "the ship flies in the lower part";
    EXPECT_GT(level.count, 2500) << "big enough to fly";
    EXPECT_LT(level.count, 40000) << "not filling the view";
    EXPECT_GT(level.width(), level.height()) << "seen from behind and above: wings out";
    // The roll PlayerController2 sets: 30 degrees about the ship's own forward axis.
    ship.set_rotation(sky::euler_degrees({0, 0, 30}));
    // Compared with the same empty picture. At 30 degrees a flat wing 200 pixels wide narrows to
    // about 200 x cos 30 = 173 and spans about 200 x sin 30 = 100 in height, well past both limits
    // below.
    const Changed rolled = render_test::changed(frames.draw(world, name + "_rolled"), empty);
    EXPECT_LT(rolled.width(), level.width() * 0.95) << "a banked ship looks narrower";
    EXPECT_GT(rolled.height(), level.height() * 1.1) << "and one wing rises";
  }
}

TEST(WorldRenderer, TheControllersRollReachesTheShipInFlight) {
  auto session = render_test::played("1", 0.5);
  ASSERT_TRUE(session);
  const sky::Object& ship = *session->world().find("Ships/Ship0");
  // The autopilot steers from side to side; the ship must bank while it does.
  float most = 0.0f;
  // 1200 ticks of a sixtieth of a second: twenty seconds of flight.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    session->tick(1.0 / 60.0);
    const glm::vec3 right = ship.rotation() * glm::vec3(1, 0, 0);
    // The height of the ship's right-hand axis is the sine of its bank: 0.5 means 30 degrees, and
    // yaw or pitch alone leaves it at 0. Either side counts. The clamp matters because rounding
    // can push the value just past 1, where asin gives NaN.
    most = std::max(most, std::abs(glm::degrees(std::asin(std::clamp(right.y, -1.0f, 1.0f)))));
  }
  EXPECT_GT(most, 10.0f) << "the ship never banked more than " << most << " degrees";
}

TEST(WorldRenderer, EnemiesAndTheirShotsAreBigEnoughToReadTwentyUnitsAhead) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  auto session = render_test::played("1", 3.0);
  ASSERT_TRUE(session);
  sky::World& world = session->world();
  const glm::vec3 ship = world.find("Ships/Ship0")->position();
  const glm::vec3 at = ship + glm::vec3(0, 0, 20);
  struct Case {
    const char* what;
    int least;  // pixels across at 1280×720
  };
  const Case cases[] = {{"DroneScout", 48}, {"DroneChaser", 48}, {"DronePath", 48},
                        {"JetStrike", 48},  {"JetHunter", 48},   {"Helicopter", 48},
                        {"Sentinel", 48},   {"EnemyBolt", 12},   {"TurretShell", 12},
                        {"BossBolt", 12}};
  // Drawn once for all the cases. The session isn't ticked from here on, so the copy is what
  // differs in each later picture.
  const Pixels before = frames.draw(world, "before");
  // Gives the row that the band below is centred on: for a centre at row 300, rows 260 to 340. The
  // band may cut off a tall model, which does no harm as only the width is tested.
  const glm::vec2 centre = render_test::on_screen(world, at, {kW, kH});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const sky::Object* original = world.find_template(c.what);
    ASSERT_NE(original, nullptr);
    // Turned to the ship, as the front spawner turns its copies.
    sky::Object& copy = world.instantiate(*original, at, sky::euler_degrees({0, 180, 0}));
    world.flush_created();
    const Pixels with = frames.draw(world, c.what);
    // Rows around its middle: its shadow on the sea lies lower, out of this band.
    const Changed seen = render_test::changed(with, before, 0, static_cast<int>(centre.y) - 40, kW,
                                              static_cast<int>(centre.y) + 40);
    EXPECT_GE(seen.width(), c.least);
    // The copy must be gone before the next case: that one is compared with the same `before`
    // picture, and a leftover would add its own width.
    copy.set_active(false);
    world.destroy(copy);
    world.flush_created();
  }
}

// A camera looking down +z at boxes: which one the picture's middle shows.
struct DepthFixture {
  sky::World world;
  DepthFixture() {
    sky::Object& camera = world.create("Camera");
    camera.set_tag("MainCamera");
    camera.set_local_position({0, 0, -10});
  }
  // The world owns the box, so the reference is good only while the fixture lives. The caller
  // flushes the world once its boxes are made.
  sky::Object& box(const char* name, glm::vec3 at, glm::vec4 colour) {
    sky::Object& o = world.create(name);
    o.set_local_position(at);
    auto& v = o.add<sky::Visual>();
    v.size = {4, 4, 4};
    v.colour = colour;
    return o;
  }
};

TEST(WorldRenderer, TheDepthBufferHidesWhatStandsBehind) {
  WorldFrames frames(320, 180);
  ASSERT_TRUE(frames.ok());
  const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1};
  struct Case {
    const char* what;
    glm::vec3 first, second;  // red, then green, in creation order
    bool red_in_middle, green_seen;
  };
  // In "half behind", the red front face is 13 units from the camera and reaches 2/13 = 0.15 to
  // the side, while green, 23 units away, covers 1/23 = 0.04 to 5/23 = 0.22, so a strip shows.
  // Straight behind, green reaches only 2/23 = 0.09 and is hidden.
  const Case cases[] = {
      {"red in front, made first", {0, 0, 5}, {0, 0, 15}, true, false},
      {"red in front, made last", {0, 0, 5}, {0, 0, 15}, true, false},
      {"green in front", {0, 0, 15}, {0, 0, 5}, false, true},
      {"green half behind red", {0, 0, 5}, {3, 0, 15}, true, true},
      {"side by side", {-4, 0, 10}, {4, 0, 10}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so no box is left over from the one before.
    DepthFixture f;
    // The label decides the creation order. The first two cases place the boxes alike and differ
    // only in this, so rewording "made last" would make them the same test. Together they show
    // that depth, not drawing order, settles what is seen.
    if (std::string(c.what).ends_with("made last")) {
      f.box("Green", c.second, green);
      f.box("Red", c.first, red);
    } else {
      f.box("Red", c.first, red);
      f.box("Green", c.second, green);
    }
    f.world.flush_created();
    const Pixels p = frames.draw(f.world, c.what);
    const Rgba middle = p.at(160, 90);
    // Compared with ==, so a case expecting no red in the middle fails when red is there. "Side by
    // side" leaves the middle between the two boxes.
    EXPECT_EQ(middle.r > 100 && middle.g < 80, c.red_in_middle)
        << middle.r << "," << middle.g << "," << middle.b;
    const double green_share =
        p.share(0, 0, 320, 180, [](Rgba x) { return x.g > 100 && x.r < 80; });
    // Half a percent of 320 x 180 is 288 pixels; fewer than that count as unseen.
    EXPECT_EQ(green_share > 0.005, c.green_seen) << green_share;
  }
}

TEST(WorldRenderer, TheSameSeedGivesTheSamePicture) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  auto a = render_test::played("1", 25.0, 3);
  auto b = render_test::played("1", 25.0, 3);
  ASSERT_TRUE(a && b);
  const Pixels pa = frames.draw(a->world(), "first");
  // The same renderer draws both, so anything it carried over from the first picture that changed
  // the second would fail this too.
  const Pixels pb = frames.draw(b->world(), "second");
  EXPECT_EQ(pa.differing(pb, 0, 0, kW, kH), 0);
  auto c = render_test::played("1", 25.0, 4);
  ASSERT_TRUE(c);
  // Shows that the seed matters at all; otherwise the equality above could hold simply because
  // each flight is the same.
  EXPECT_GT(pa.differing(frames.draw(c->world(), "other_seed"), 0, 0, kW, kH), 0)
      << "another seed flies another way";
}

TEST(WorldRenderer, AFlightFrameTakesAtMostFiftyDrawCalls) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  for (const char* scene : {"1", "3", "5", "Survival", "BossMode", "MainMenu"}) {
    SCOPED_TRACE(scene);
    auto session = render_test::played(scene, 45.0);
    ASSERT_TRUE(session);
    frames.draw(session->world(), scene);
    // Read after the draw, once the frame has been counted. The triangle check below keeps a
    // renderer that draws nothing from passing the limit.
    EXPECT_LE(frames.renderer().stats().draw_calls, 50);
    EXPECT_GT(frames.renderer().stats().triangles, 100);
  }
}

TEST(WorldRenderer, WithoutACameraOnlyTheSkyIsDrawn) {
  WorldFrames frames(320, 180);
  ASSERT_TRUE(frames.ok());
  DepthFixture f;
  f.box("Red", {0, 0, 5}, {1, 0, 0, 1});
  // The camera stays where it was and loses only its tag, so the test shows that the renderer goes
  // by the tag. The red box still stands straight ahead of it and would fill the middle of the
  // picture if that camera were used.
  f.world.find("Camera")->set_tag("Untagged");
  f.world.flush_created();
  const Pixels p = frames.draw(f.world, "no_camera");
  // Exactly zero: not one red pixel may appear, while the sky check below leaves one percent of
  // slack.
  EXPECT_EQ(p.share(0, 0, 320, 180, [](Rgba x) { return x.r > 100 && x.g < 80; }), 0.0);
  EXPECT_GT(p.share(0, 0, 320, 180, [](Rgba x) { return x.b > 180; }), 0.99);
}

}  // namespace
