// Done_DestroyByTime leaves a copy of Hits where its object started and destroys the object
// lifetime seconds later; without Hits the object still goes.

#include "game/scenery/Done_DestroyByTime.h"

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/testing/harness.h"
#include "near.h"

namespace skylance {
namespace {

using scenery_test::near;

TEST(Done_DestroyByTime, LeavesItsHitsCopyAndGoesAfterLifetime) {
  const struct {
    const char* name;
    float lifetime;
    bool with_hits;
    int last_frame_alive;  // 0: gone at the end of the first tick
  } cases[] = {
      {"lifetime 0 still leaves the copy", 0.0f, true, 0},
      {"lifetime 0.5", 0.5f, true, 29},
      {"no Hits: no copy, still destroyed", 0.5f, false, 29},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sky::Harness h;
    sky::Object& hits = h.create_template("Hits");
    hits.set_tag("Spark");
    // Under a turned, moved parent, so the copy's place shows world and not local placement.
    sky::Object& debris = h.create("Debris");
    debris.set_position({10, 0, -3});
    debris.set_euler_angles({0, 90, 0});
    sky::Object& wreck = h.create("Wreck", debris.ref());
    wreck.set_local_position({4, -2, 9});
    wreck.set_local_euler_angles({10, 20, 30});
    auto& timer = wreck.add<Done_DestroyByTime>();
    timer.lifetime = c.lifetime;
    if (c.with_hits) timer.Hits = hits.ref();
    const glm::vec3 where = wreck.position();
    const glm::quat turn = wreck.rotation();
    const sky::Ref<sky::Object> ref = wreck.ref();

    h.frames(1);
    sky::Object* copy = h.world().find_with_tag("Spark");
    if (c.with_hits) {
      ASSERT_NE(copy, nullptr);
      EXPECT_TRUE(near(copy->position(), where));
      EXPECT_LT(sky::angle_degrees(copy->rotation(), turn), 0.01f);
    } else {
      EXPECT_EQ(copy, nullptr);
    }
    if (c.last_frame_alive > 0) {
      h.frames(c.last_frame_alive - 1);
      EXPECT_TRUE(ref);
      h.frames(2);
    }
    EXPECT_FALSE(ref);
    // The copy is a scene object of its own and stays.
    EXPECT_EQ(h.world().find_all_with_tag("Spark").size(), c.with_hits ? 1u : 0u);
  }
}

}  // namespace
}  // namespace skylance
