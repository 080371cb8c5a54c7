// Timeline player: plays when its object is shown, for its length of game time; stops when
// hidden; restarts on play; authored from content.

#include <gtest/gtest.h>

#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/fx/timeline_player.h"
#include "engine/testing/harness.h"
#include "engine/world/engine_components.h"

namespace sky {
namespace {

TEST(TimelinePlayer, PlaysWhenShownAndStopsAfterItsLength) {
  Harness h{{}, 0.1f};
  Object& cut = h.create("Intro");
  auto& t = cut.add<TimelinePlayer>();
  t.duration = 1.0f;
  cut.set_active(false);  // hidden until a trigger shows it
  h.frames(3);
  EXPECT_FALSE(t.is_playing());
  t.play();  // hidden: nothing plays
  EXPECT_FALSE(t.is_playing());

  cut.set_active(true);
  h.world().flush_created();  // outside a tick its first creation hooks wait for this
  EXPECT_TRUE(t.is_playing());
  h.frames(9);
  EXPECT_TRUE(t.is_playing());
  EXPECT_NEAR(t.elapsed(), 0.9f, 1e-5f);
  h.world().time().time_scale = 0.0f;  // a paused game holds the cut scene
  h.frames(20);
  EXPECT_TRUE(t.is_playing());
  h.world().time().time_scale = 1.0f;
  h.frames(1);
  EXPECT_FALSE(t.is_playing());
  EXPECT_EQ(t.elapsed(), 0.0f);

  cut.set_active(false);
  cut.set_active(true);  // shown again: from the start
  EXPECT_TRUE(t.is_playing());
  h.frames(5);
  cut.set_active(false);
  EXPECT_FALSE(t.is_playing());
}

TEST(TimelinePlayer, PlayRestartsAndStopEndsAndNoAutoPlayWaitsForPlay) {
  Harness h{{}, 0.1f};
  auto& t = h.create("Sequence").add<TimelinePlayer>();
  t.duration = 0.5f;
  t.play_on_enable = false;
  h.frames(1);
  EXPECT_FALSE(t.is_playing());
  t.play();
  h.frames(4);
  t.play();  // from the beginning again
  h.frames(4);
  EXPECT_TRUE(t.is_playing());
  t.stop();
  EXPECT_FALSE(t.is_playing());
}

TEST(TimelinePlayer, ACanvasCreatedActiveFromContentPlaysAtOnce) {
  Harness h{{}, 0.1f};
  ComponentRegistry registry;
  register_engine_components(registry);
  std::vector<ContentError> errors;
  auto scene = prepare_scene_text(R"({"objects": [{"name": "CanvasCutscene", "components": [
      {"type": "TimelinePlayer", "duration": 0.3, "play_on_enable": true}]}]})",
                                  "intro.json", ".", registry, errors);
  ASSERT_TRUE(scene) << join_errors(errors);
  build_scene(*scene, h.world());
  h.frames(1);
  auto* t = h.world().find_component<TimelinePlayer>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->duration, 0.3f);
  EXPECT_TRUE(t->is_playing());
  h.frames(3);
  EXPECT_FALSE(t->is_playing());
}

}  // namespace
}  // namespace sky
