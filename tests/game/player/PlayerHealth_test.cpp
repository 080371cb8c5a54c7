// The small integer hull: its search for the game controller and its exact-zero destruction.

#include "game/player/PlayerHealth.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"

namespace skylance {
namespace {

constexpr const char* kMissing = "Cannot find 'GameController' script";

// The warning depends on two things at once: an object tagged "GameController" and a
// GameController component on it. The last case names its holder "GameController" but leaves the
// tag off, so a search by object name or by component alone would stay quiet there and fail the
// test.
TEST(PlayerHealth, LogsWhenNoGameControllerCanBeFound) {
  const struct {
    const char* name;
    bool tagged;
    bool controller;
    bool logged;
  } cases[] = {
      {"tagged object with its controller", true, true, false},
      {"tagged object without a controller", true, false, true},
      {"controller on an untagged object", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sky::Harness h;
    sky::Object& holder = h.create("GameController");
    if (c.tagged) holder.set_tag("GameController");
    if (c.controller) holder.add<GameController>();
    h.create("Ship").add<PlayerHealth>();
    h.frames(1);
    EXPECT_EQ(h.log().contains(sky::LogLevel::warning, kMissing), c.logged);
  }
}

// Each hit costs 10, so 95 after ten hits ends at -5 and the ship survives: the test is for
// equality with 0, not for 0 or less. With 0 HP and no hits, Destroy() alone removes it.
TEST(PlayerHealth, DestroyTakesTheObjectOnlyAtExactlyZero) {
  const struct {
    int hp;
    int hits;
    bool destroyed;
  } cases[] = {{100, 10, true}, {100, 9, false}, {95, 10, false}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << " after " << c.hits << " hits");
    sky::Harness h;
    sky::Object& ship = h.create("Ship");
    auto& health = ship.add<PlayerHealth>();
    EXPECT_EQ(health.EnemyDamage, 10);
    health.HP = c.hp;
    for (int i = 0; i < c.hits; ++i) health.TakeDamage();
    EXPECT_EQ(health.HP, c.hp - 10 * c.hits);
    health.Destroy();
    sky::Ref<sky::Object> ref = ship.ref();
    h.frames(1);
    EXPECT_EQ(!ref, c.destroyed);
  }
}

}  // namespace
}  // namespace skylance
