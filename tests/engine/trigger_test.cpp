// Trigger contacts between colliders, delivered to both objects' components.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/harness.h"

namespace sky {
namespace {

using Journal = std::vector<std::string>;

class Contacts : public Component {
  SKY_COMPONENT(Contacts)
 public:
  Journal* journal = nullptr;
  void on_trigger_enter(Collider& other) override {
    journal->push_back(object().name() + " enter " + other.object().name());
  }
  void on_trigger_exit(Collider& other) override {
    journal->push_back(object().name() + " exit " + other.object().name());
  }
};

struct Scene {
  Journal journal;  // outlives the world, whose teardown still runs hooks
  Harness h{{}, 0.02f};

  Object& ball(const std::string& name, glm::vec3 at, float radius = 0.5f) {
    auto& o = h.create(name);
    o.set_position(at);
    o.add<SphereCollider>().radius = radius;
    o.add<Contacts>().journal = &journal;
    return o;
  }
  Object& box(const std::string& name, glm::vec3 at, glm::vec3 size) {
    auto& o = h.create(name);
    o.set_position(at);
    o.add<BoxCollider>().size = size;
    o.add<Contacts>().journal = &journal;
    return o;
  }
};

TEST(Triggers, EnterAndExitReachBothObjectsOnce) {
  Scene s;
  auto& shot = s.ball("Shot", {0, 0, -3});
  s.ball("Enemy", {0, 0, 0});
  shot.add<Rigidbody>().velocity = {0, 0, 50};  // 1 unit per step
  s.h.frames(8);
  EXPECT_EQ(s.journal, (Journal{"Shot enter Enemy", "Enemy enter Shot", "Shot exit Enemy",
                                "Enemy exit Shot"}));
}

TEST(Triggers, ABoxThatContainsASphereOverlapsIt) {
  Scene s;
  s.box("Boundary", {0, 0, 0}, {100, 100, 100});
  auto& shot = s.ball("Shot", {0, 0, 0}, 0.1f);
  s.h.frames(1);
  EXPECT_EQ(s.journal, (Journal{"Boundary enter Shot", "Shot enter Boundary"}));
  s.journal.clear();
  shot.set_position({0, 0, 60});
  s.h.frames(1);
  EXPECT_EQ(s.journal, (Journal{"Boundary exit Shot", "Shot exit Boundary"}));
}

TEST(Triggers, DestroyedOrDeactivatedCollidersSendNoExit) {
  Scene s;
  auto& a = s.ball("A", {0, 0, 0});
  auto& b = s.ball("B", {0.5f, 0, 0});
  auto& c = s.ball("C", {-0.5f, 0, 0});
  s.h.frames(1);
  s.journal.clear();
  s.h.world().destroy(b);
  c.set_active(false);
  s.h.frames(3);
  EXPECT_TRUE(s.journal.empty());
  // Reactivated while still overlapping: a fresh enter.
  c.set_active(true);
  s.h.frames(1);
  EXPECT_EQ(s.journal, (Journal{"A enter C", "C enter A"}));
  (void)a;
}

TEST(Triggers, TwoSolidCollidersDoNotReportContacts) {
  Scene s;
  s.ball("A", {0, 0, 0}).get<SphereCollider>()->is_trigger = false;
  s.ball("B", {0.2f, 0, 0}).get<SphereCollider>()->is_trigger = false;
  s.h.frames(2);
  EXPECT_TRUE(s.journal.empty());
}

TEST(Triggers, OrderIsTheOrderCollidersWereEnabledIn) {
  auto run = [](bool reverse_positions) {
    Scene s;
    s.ball("Hub", {0, 0, 0}, 5.0f);
    for (int i = 0; i < 4; ++i) {
      const float x = reverse_positions ? -float(i) : float(i);
      s.ball("S" + std::to_string(i), {x, 0, 0}, 0.1f);
    }
    s.h.frames(1);
    return s.journal;
  };
  const Journal a = run(false);
  EXPECT_EQ(a, run(true));
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a[0], "Hub enter S0");
  EXPECT_EQ(a[2], "Hub enter S1");
}

TEST(Rigidbodies, IntegrateVelocitySpinAndGravity) {
  Harness h({}, 0.02f);
  auto& o = h.create("Body");
  auto& b = o.add<Rigidbody>();
  b.velocity = {1, 0, 0};
  b.angular_velocity = {0, glm::pi<float>(), 0};  // half a turn per second
  h.frames(50);
  EXPECT_NEAR(o.position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(o.forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-3f);
  b.velocity = {0, 0, 0};
  b.angular_velocity = {0, 0, 0};
  b.use_gravity = true;
  h.frames(50);
  EXPECT_NEAR(b.velocity.y, -9.81f, 1e-3f);
}

}  // namespace
}  // namespace sky
