// The objective holder: objective one from the start, objective three from the first frame until
// the first hit, and never back.

#include "game/core/TaskManager.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"

namespace skylance {
namespace {

class TaskManagerTest : public ::testing::Test {
 protected:
  TaskManagerTest() {
    sky::Object& o = h.create("TaskManager");
    o.set_tag("TaskManager");
    tasks = &o.add<TaskManager>();
    holder = o.ref();
  }

  sky::Harness h;
  TaskManager* tasks = nullptr;
  sky::Ref<sky::Object> holder;
};

TEST_F(TaskManagerTest, OneIsMetFromTheStartAndThreeFromTheFirstFrame) {
  tasks->ObjectiveThreeisComplete = false;  // as a scene may author it
  EXPECT_TRUE(tasks->ObjectiveOneisComplete);
  EXPECT_FALSE(tasks->ObjectiveTwoisComplete);
  h.frames(1);
  EXPECT_TRUE(tasks->ObjectiveOneisComplete);
  EXPECT_FALSE(tasks->ObjectiveTwoisComplete);
  EXPECT_TRUE(tasks->ObjectiveThreeisComplete);
}

// The hull clears the flag on every hit; nothing in the objective holder gives it back, not the
// passing frames and not hiding and showing its object again.
TEST_F(TaskManagerTest, ObjectiveThreeIsLostForGoodAtTheFirstHit) {
  h.frames(1);
  ASSERT_TRUE(tasks->ObjectiveThreeisComplete);
  tasks->ObjectiveThreeisComplete = false;  // what the hull does when it is hit
  h.frames(30);
  EXPECT_FALSE(tasks->ObjectiveThreeisComplete);
  holder->set_active(false);
  h.frames(1);
  holder->set_active(true);
  h.frames(5);
  EXPECT_FALSE(tasks->ObjectiveThreeisComplete);
  EXPECT_TRUE(tasks->ObjectiveOneisComplete);
}

}  // namespace
}  // namespace skylance
