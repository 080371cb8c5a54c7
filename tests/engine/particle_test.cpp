// Particle effects: playing for their duration or until stopped, play-on-create when shown,
// hidden effects, copies of a playing template, and authoring from content.

#include <gtest/gtest.h>

#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/render/particle_effect.h"
#include "engine/testing/harness.h"
#include "engine/world/engine_components.h"

namespace sky {
namespace {

// Checks when a ParticleEffect starts, runs and ends. The helper creates one with the given
// settings and runs a frame before returning it, so creation and any play-on-create are already
// done when the test goes on. The tests then steer it with play, stop and set_active, and move
// time with frames. Each harness is given a step of 0.1 s, so elapsed grows by 0.1 per frame at
// normal time scale.
ParticleEffect& effect(Harness& h, float duration, bool loop, bool play_on_create) {
  auto& e = h.create("Effect").add<ParticleEffect>();
  e.duration = duration;
  e.loop = loop;
  e.play_on_create = play_on_create;
  h.frames(1);
  return e;
}

TEST(ParticleEffect, PlaysForItsDurationOnGameTimeAndStopsWhenAsked) {
  Harness h{{}, 0.1f};
  ParticleEffect& e = effect(h, 0.5f, false, false);
  EXPECT_FALSE(e.is_playing());
  e.play();
  h.frames(2);
  EXPECT_TRUE(e.is_playing());
  EXPECT_NEAR(e.elapsed(), 0.2f, 1e-5f);
  e.play();  // already playing: goes on, does not restart
  h.frames(2);
  // A restart by the second play would leave 0.2 here.
  EXPECT_NEAR(e.elapsed(), 0.4f, 1e-5f);

  h.world().time().time_scale = 0.0f;  // paused: the effect stands still
  // Ten frames of unscaled time would be a full second, well past the 0.5 s duration.
  h.frames(10);
  EXPECT_TRUE(e.is_playing());
  h.world().time().time_scale = 1.0f;
  h.frames(1);
  EXPECT_FALSE(e.is_playing());  // 0.5 s of game time
  // Ending by itself also sets the elapsed time back to zero.
  EXPECT_EQ(e.elapsed(), 0.0f);

  e.play();
  h.frames(1);
  e.stop();
  EXPECT_FALSE(e.is_playing());
}

TEST(ParticleEffect, LoopingPlaysUntilStoppedOrHidden) {
  Harness h{{}, 0.1f};
  ParticleEffect& e = effect(h, 0.5f, true, false);
  e.play();
  // Thirty frames are 3 s, six times the duration.
  h.frames(30);
  EXPECT_TRUE(e.is_playing());
  e.object().set_active(false);
  EXPECT_FALSE(e.is_playing());
  e.play();  // hidden: nothing starts
  e.object().set_active(true);
  // Showing the object again neither resumes the stopped effect nor makes up for the play asked
  // while it was hidden.
  EXPECT_FALSE(e.is_playing());
  e.play();
  EXPECT_TRUE(e.is_playing());
  e.stop();
  EXPECT_FALSE(e.is_playing());
}

TEST(ParticleEffect, PlayOnCreatePlaysWhenCreatedAndEachTimeItIsShown) {
  Harness h{{}, 0.1f};
  ParticleEffect& e = effect(h, 0.3f, false, true);
  EXPECT_TRUE(e.is_playing());
  // With the frame run by the helper this passes the 0.3 s duration.
  h.frames(4);
  EXPECT_FALSE(e.is_playing());
  e.object().set_active(false);
  e.object().set_active(true);
  // No frame runs in between, so showing the object must start the effect at once and from zero.
  EXPECT_TRUE(e.is_playing());
  EXPECT_EQ(e.elapsed(), 0.0f);
}

TEST(ParticleEffect, ACopyStartsFreshAndPlaysOnCreateFromItsTemplate) {
  Harness h{{}, 0.1f};
  Object& live = h.create("Sparks");
  auto& original = live.add<ParticleEffect>();
  original.duration = 2.0f;
  original.play_on_create = false;
  h.frames(1);
  original.play();
  // Half a second of a 2 s effect: the original is still playing when it is copied.
  h.frames(5);
  Object& copy = h.world().instantiate(live);
  auto* c = copy.get<ParticleEffect>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->duration, 2.0f);
  EXPECT_FALSE(c->is_playing());  // the original's playing state is not copied

  Object& tpl = h.create_template("Explosion");
  // play_on_create is left at its default, so this also relies on that default being true.
  tpl.add<ParticleEffect>().duration = 0.4f;
  Object& boom = h.world().instantiate(tpl, {1, 2, 3}, {1, 0, 0, 0});
  h.frames(1);
  EXPECT_TRUE(boom.get<ParticleEffect>()->is_playing());
  EXPECT_FALSE(tpl.get<ParticleEffect>()->is_playing());
}

TEST(ParticleEffect, IsAuthoredFromContent) {
  Harness h{{}, 0.1f};
  ComponentRegistry registry;
  register_engine_components(registry);
  std::vector<ContentError> errors;
  auto scene = prepare_scene_text(R"({"objects": [{"name": "Boost", "components": [
      {"type": "ParticleEffect", "duration": 2.5, "loop": true, "play_on_create": false}]}]})",
                                  "boost.json", ".", registry, errors);
  ASSERT_TRUE(scene) << join_errors(errors);
  build_scene(*scene, h.world());
  h.frames(1);
  auto* e = h.world().find_component<ParticleEffect>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->duration, 2.5f);
  EXPECT_TRUE(e->loop);
  EXPECT_FALSE(e->is_playing());
}

}  // namespace
}  // namespace sky
