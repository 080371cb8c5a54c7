// A one-shot effect's object is destroyed Lifetime seconds of game time after its start, whatever
// the effect's own play state: authored with the effect's duration, it goes as the effect stops.

#include "game/scenery/ParticleDestroy.h"

#include <gtest/gtest.h>

#include "engine/render/particle_effect.h"
#include "engine/testing/harness.h"

namespace skylance {
namespace {

TEST(ParticleDestroy, DestroysItsObjectAfterLifetime) {
  const struct {
    const char* name;
    float duration;  // of the effect
    bool loop;
    float Lifetime;
    int last_frame_alive;  // frames at 1/60 s
    bool playing_then;     // the effect's state in that last frame
  } cases[] = {
      {"goes as its effect stops", 0.5f, false, 0.5f, 29, true},
      {"outlives an effect that stopped earlier", 0.25f, false, 1.0f, 59, false},
      {"cuts a looping effect short", 1.0f, true, 0.5f, 29, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sky::Harness h;
    sky::Object& o = h.create("Explosion");
    auto& effect = o.add<sky::ParticleEffect>();
    effect.duration = c.duration;
    effect.loop = c.loop;
    o.add<ParticleDestroy>().Lifetime = c.Lifetime;
    const sky::Ref<sky::Object> ref = o.ref();

    h.frames(c.last_frame_alive);
    ASSERT_TRUE(ref);
    EXPECT_EQ(effect.is_playing(), c.playing_then);
    h.frames(2);
    EXPECT_FALSE(ref);
  }
}

TEST(ParticleDestroy, ZeroLifetimeGoesAtTheEndOfTheFirstTick) {
  sky::Harness h;
  sky::Object& o = h.create("Flash");
  o.add<ParticleDestroy>().Lifetime = 0.0f;
  const sky::Ref<sky::Object> ref = o.ref();
  h.frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace skylance
