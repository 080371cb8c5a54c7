// What the world shows happening: a hit flashes the hull that took it, an explosion flashes and
// then smokes, a shot flashes as it leaves the muzzle, ships and enemies cast shadows on the
// sea, and every pickup has a shape and colour of its own. Each probe compares a frame with the
// thing and one without it (moved far away, so that its effects play on), region by region.

#include <cmath>
#include <functional>

#include "engine/math/math.h"
#include "engine/render/particle_effect.h"
#include "game/enemies/EnemyHP.h"
#include "game/player/PlayerHP.h"
#include "world_renderer_frames.h"

namespace {

using render_test::Changed;
using render_test::kH;
using render_test::kW;
using render_test::luminance;
using render_test::Pixels;
using render_test::Rgba;
using render_test::WorldFrames;

double mean_luminance(const Pixels& p, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x, ++n) sum += luminance(p.at(x, y));
  return n ? sum / n : 0.0;
}

// Mission 1 a few seconds in, with a way to place copies of its templates by the ship.
struct Flight {
  std::unique_ptr<skylance_host::GameSession> session = render_test::played("1", 3.0);
  sky::World& world() { return session->world(); }
  glm::vec3 ship() { return world().find("Ships/Ship0")->position(); }
  // A copy of a template at `offset` from the ship, turned to face it, made at once.
  sky::Object& place(const char* name, glm::vec3 offset) {
    sky::Object& o = world().instantiate(*world().find_template(name), ship() + offset,
                                         sky::euler_degrees({0, 180, 0}));
    world().flush_created();
    return o;
  }
  // The frame drawn without `object`: it is moved far below the sea for it, and back.
  Pixels without(WorldFrames& frames, sky::Object& object, const std::string& name) {
    const glm::vec3 at = object.position();
    object.set_position(at - glm::vec3(0, 5000, 0));
    Pixels p = frames.draw(world(), name + "_without");
    object.set_position(at);
    return p;
  }
  void tick(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world().tick(1.0f / 60.0f);
  }
};

TEST(WorldEffects, AHitFlashesTheHullThatTookItForAMoment) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  struct Case {
    const char* what;
    std::function<sky::Object&(Flight&)> target;
    std::function<void(sky::Object&)> hit;  // the game's own damage call
  };
  const Case cases[] = {
      {"enemy",
       [](Flight& f) -> sky::Object& {
         sky::Object& drone = f.place("DroneScout", {0, 0, 14});
         f.tick(1.0 / 60.0);  // started: its hull holds its health
         return drone;
       },
       [](sky::Object& o) { o.get<skylance::EnemyHP>()->TakeDamage(1.0f); }},
      {"ship", [](Flight& f) -> sky::Object& { return *f.world().find("Ships/Ship0"); },
       [](sky::Object& o) { o.find_child("Hull")->get<skylance::PlayerHP>()->TakeDamge(1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flight f;
    ASSERT_TRUE(f.session);
    // Without the sea there are no shadows, without the boost no trail: the hull alone changes.
    f.world().find("Rig/Ocean")->set_active(false);
    f.world().find("Ships/Ship0/Trail")->get<sky::ParticleEffect>()->stop();
    sky::Object& target = c.target(f);
    const Pixels before = frames.draw(f.world(), std::string(c.what) + "_before");
    const Changed hull = render_test::changed(before, f.without(frames, target, c.what));
    ASSERT_GT(hull.count, 300);
    auto lit = [&](const Pixels& p) {
      return mean_luminance(p, hull.x0, hull.y0, hull.x1, hull.y1);
    };
    c.hit(target);  // its hit spark joins in the next tick: what changes now is the flash
    EXPECT_GT(lit(frames.draw(f.world(), std::string(c.what) + "_hit")), lit(before) + 12.0);
    // A moment later (the game's clock on, nothing moved) the hull has its own colours again.
    f.world().time().game_clock += 0.3;
    EXPECT_NEAR(lit(frames.draw(f.world(), std::string(c.what) + "_later")), lit(before), 6.0);
  }
}

// Pixels of a region where `a` differs from `b` as `test` says.
int count_where(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1,
                const std::function<bool(Rgba, Rgba)>& test) {
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) n += test(a.at(x, y), b.at(x, y));
  return n;
}

TEST(WorldEffects, AnExplosionFlashesThenSmokes) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  Flight f;
  ASSERT_TRUE(f.session);
  // Off the sun's glitter on the sea, to the right.
  sky::Object& blast = f.place("Explosion", {7, 0, 14});
  f.tick(0.1);
  const glm::vec2 at = render_test::on_screen(f.world(), blast.position(), {kW, kH});
  const int x0 = static_cast<int>(at.x) - 150, y0 = static_cast<int>(at.y) - 200;
  const int x1 = x0 + 300, y1 = y0 + 300;
  auto lighter = [](Rgba a, Rgba b) { return luminance(a) > luminance(b) + 60; };
  // Smoke is grey: the blue of the sea and sky goes out of the pixels it covers.
  auto greyer = [](Rgba a, Rgba b) { return (b.b - b.r) - (a.b - a.r) > 25; };
  const Pixels flash = frames.draw(f.world(), "flash");
  const Pixels flash_bare = f.without(frames, blast, "flash");
  const int flashing = count_where(flash, flash_bare, x0, y0, x1, y1, lighter);
  EXPECT_GT(flashing, 800) << "a burst of fire where it blew";
  f.tick(0.5);
  const Pixels smoke = frames.draw(f.world(), "smoke");
  const Pixels smoke_bare = f.without(frames, blast, "smoke");
  EXPECT_GT(count_where(smoke, smoke_bare, x0, y0, x1, y1, greyer), 800) << "smoke after it";
  EXPECT_LT(count_where(smoke, smoke_bare, x0, y0, x1, y1, lighter), flashing / 2)
      << "the fire has died down";
}

TEST(WorldEffects, AShotFlashesAsItLeavesTheMuzzle) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  Flight f;
  ASSERT_TRUE(f.session);
  sky::Object& bolt = f.place("PlayerBolt", {8, 0, 4});
  bolt.set_rotation(glm::quat(1, 0, 0, 0));
  const glm::vec2 at = render_test::on_screen(f.world(), bolt.position(), {kW, kH});
  const int x0 = static_cast<int>(at.x) - 80, y0 = static_cast<int>(at.y) - 80;
  auto lit = [&](const char* name) {
    const Pixels with = frames.draw(f.world(), name);
    return count_where(with, f.without(frames, bolt, name), x0, y0, x0 + 160, y0 + 160,
                       [](Rgba a, Rgba b) { return luminance(a) > luminance(b) + 40; });
  };
  const int fired = lit("fired");
  f.world().time().game_clock += 0.1;  // older, at the same place
  const int flying = lit("flying");
  EXPECT_GT(fired, flying * 2) << "the flash at the muzzle";
  EXPECT_GT(flying, 20) << "the bolt itself still shines";
}

TEST(WorldEffects, ShipsAndEnemiesCastShadowsOnTheSea) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  Flight f;
  ASSERT_TRUE(f.session);
  const float sea = f.world().find("Rig/Ocean")->position().y + 0.1f;
  for (sky::Object* caster : {f.world().find("Ships/Ship0"), &f.place("DroneScout", {-5, 0, 16}),
                              &f.place("JetStrike", {5, 0, 22})}) {
    SCOPED_TRACE(caster->name());
    const glm::vec3 p = caster->position();
    const glm::vec2 under = render_test::on_screen(f.world(), {p.x, sea, p.z}, {kW, kH});
    const int x = static_cast<int>(under.x), y = static_cast<int>(under.y);
    ASSERT_LT(y, kH - 8) << "the shadow is in the picture";
    const Pixels with = frames.draw(f.world(), caster->name());
    const Pixels without = f.without(frames, *caster, caster->name());
    EXPECT_LT(mean_luminance(with, x - 8, y - 4, x + 8, y + 4),
              mean_luminance(without, x - 8, y - 4, x + 8, y + 4) - 8.0);
  }
}

TEST(WorldEffects, EveryPickupHasAShapeAndColourOfItsOwn) {
  WorldFrames frames(kW, kH);
  ASSERT_TRUE(frames.ok());
  Flight f;
  ASSERT_TRUE(f.session);
  f.world().find("Rig/Ocean")->set_active(false);  // no shadows: the pickup alone
  const Pixels empty = frames.draw(f.world(), "empty");
  struct Look {
    std::string name;
    std::vector<bool> mask;
    glm::vec3 colour{0.0f};
  };
  std::vector<Look> looks;
  for (const char* name : {"Coin", "Medkit", "Gem", "ShieldOrb", "RocketPackLight",
                           "RocketPackHeavy", "BoostSpeed", "BoostFire"}) {
    sky::Object& pickup = f.place(name, {0, 1, 9});
    pickup.set_rotation(sky::euler_degrees({0, 30, 30}));  // as its spin shows it, part-way
    const Pixels p = frames.draw(f.world(), name);
    Look look{name, std::vector<bool>(static_cast<size_t>(kW) * kH), {}};
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgba a = p.at(x, y), b = empty.at(x, y);
        if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 24)
          continue;
        look.mask[static_cast<size_t>(y) * kW + x] = true;
        look.colour += glm::vec3(a.r, a.g, a.b);
        ++n;
      }
    ASSERT_GT(n, 150) << name << " is seen";
    look.colour /= static_cast<float>(n);
    looks.push_back(look);
    pickup.set_position(pickup.position() - glm::vec3(0, 5000, 0));
  }
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j) {
      int both = 0, either = 0;
      for (size_t k = 0; k < looks[i].mask.size(); ++k) {
        both += looks[i].mask[k] && looks[j].mask[k];
        either += looks[i].mask[k] || looks[j].mask[k];
      }
      const double overlap = static_cast<double>(both) / either;
      const float colour = glm::length(looks[i].colour - looks[j].colour);
      EXPECT_TRUE(overlap < 0.75 || colour > 50.0f)
          << looks[i].name << " and " << looks[j].name << " look alike: overlap " << overlap
          << ", colours " << colour << " apart";
    }
}

}  // namespace
