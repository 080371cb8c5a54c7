// Trigger contacts between colliders, delivered to both objects' components.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/harness.h"
#include "engine/world/world.h"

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

// Delivery calls only the trigger hooks a component's type has, its own or a base's.
class EnterOnly : public Component {
  SKY_COMPONENT(EnterOnly)
 public:
  Journal* journal = nullptr;
  void on_trigger_enter(Collider&) override { journal->push_back("enter only"); }
};
class ExitOnly : public Component {
  SKY_COMPONENT(ExitOnly)
 public:
  Journal* journal = nullptr;
  void on_trigger_exit(Collider&) override { journal->push_back("exit only"); }
};
class InheritedContacts : public Contacts {
  SKY_COMPONENT(InheritedContacts)
};

TEST(Triggers, EachComponentHearsTheTriggerHooksItsTypeHas) {
  Scene s;
  auto& shot = s.h.create("Shot");
  shot.set_position({0, 0, -3});
  shot.add<SphereCollider>();
  shot.add<EnterOnly>().journal = &s.journal;
  shot.add<ExitOnly>().journal = &s.journal;
  shot.add<InheritedContacts>().journal = &s.journal;
  shot.add<Rigidbody>().velocity = {0, 0, 50};  // 1 unit per step
  s.h.create("Enemy").add<SphereCollider>();
  s.h.frames(8);
  EXPECT_EQ(s.journal, (Journal{"enter only", "Shot enter Enemy", "exit only", "Shot exit Enemy"}));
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

// Switched off and on again between two steps, still overlapping: the colliders meet afresh,
// as a pooled object taken out and put back would.
TEST(Triggers, AColliderDeactivatedAndReactivatedBetweenStepsEntersAgain) {
  Scene s;
  s.ball("A", {0, 0, 0});
  auto& b = s.ball("B", {0.5f, 0, 0});
  s.h.frames(1);
  s.journal.clear();
  b.set_active(false);
  b.set_active(true);
  s.h.frames(1);
  EXPECT_EQ(s.journal, (Journal{"A enter B", "B enter A"}));
}

// While time stands still no step runs; switching a collider off and on again and again then
// must not lose or mix up the contacts kept from before.
TEST(Triggers, SwitchingCollidersWhileTimeStandsStillKeepsTheOtherContacts) {
  Scene s;
  s.ball("A", {0, 0, 0});
  auto& b = s.ball("B", {10, 0, 0});
  s.ball("C", {0.5f, 0, 0});   // touches A
  s.ball("D", {10.5f, 0, 0});  // touches B
  s.ball("E", {20, 0, 0});
  s.h.frames(1);
  s.journal.clear();
  s.h.world().time().time_scale = 0.0f;
  for (int i = 0; i < 50; ++i) {
    b.set_active(false);
    b.set_active(true);
    s.h.frames(1);
  }
  EXPECT_TRUE(s.journal.empty());
  s.h.world().time().time_scale = 1.0f;
  s.h.frames(1);
  // B, enabled last now, meets D afresh; A and C still touch and say nothing.
  EXPECT_EQ(s.journal, (Journal{"D enter B", "B enter D"}));
}

// On its first contact, adds a listener to its own object and deactivates a bystander.
class Meddler : public Component {
  SKY_COMPONENT(Meddler)
 public:
  Journal* journal = nullptr;
  Ref<Object> bystander;
  void on_trigger_enter(Collider&) override {
    if (!bystander) return;
    object().add<Contacts>().journal = journal;
    bystander->set_active(false);
    bystander = nullptr;
  }
};

TEST(Triggers, HooksMayChangeTheSceneWhileEventsAreDelivered) {
  Scene s;
  auto& a = s.h.create("A");
  a.add<SphereCollider>();
  auto& meddler = a.add<Meddler>();
  a.add<Contacts>().journal = &s.journal;
  s.ball("B", {0.5f, 0, 0});
  meddler.journal = &s.journal;
  meddler.bystander = s.ball("C", {0, 0.5f, 0}).ref();
  s.h.frames(2);
  // The listener added during "A enter B" does not hear it, and nothing more is said of C.
  EXPECT_EQ(s.journal, (Journal{"A enter B", "B enter A"}));
  EXPECT_EQ(a.components().size(), 4u);
}

// A crowd of colliders moving, switching off and on, dying and being born over many steps,
// against a plain model of what they should hear: every pair's overlap tested directly, and the
// events ordered by when each collider was last enabled. The colliders the physics names as
// having come into play at each step are checked against the model too.
class Crowd {
 public:
  Crowd() : rng_(777) {
    for (int i = 0; i < 70; ++i) born(i);
  }

  void run(int steps) {
    for (int step = 0; step < steps; ++step) {
      SCOPED_TRACE(testing::Message() << "step " << step);
      if (step > 0) shake();
      // Nothing moves during the tick, whose start enables the new colliders and whose end
      // takes the destroyed ones away.
      enable_born();
      const Journal want = expected();
      const std::vector<const Collider*> arrive = arrivals();
      s_.journal.clear();
      s_.h.frames(1);
      ASSERT_EQ(s_.journal, want);
      ASSERT_EQ(reported_arrivals(), arrive);
      for (Collider* c : dying_) std::erase_if(live_, [c](const Life& l) { return l.c == c; });
      dying_.clear();
      dying_objects_.clear();
    }
  }

 private:
  struct Life {
    Collider* c;
    int id;  // increases with each enabling, so it orders as the enabling did
  };

  float unit() { return float(rng_() >> 8) / float(1 << 24); }
  glm::vec3 somewhere() { return {unit() * 12 - 6, unit() * 2 - 1, unit() * 12 - 6}; }

  void born(int i) {
    const std::string name = "B" + std::to_string(next_name_++);
    Object& o = i == 0       ? s_.box(name, {0, 0, 0}, {9, 2, 9})  // holds many, unturned
                : i % 4 != 0 ? s_.ball(name, somewhere(), 0.3f + unit())
                             : s_.box(name, somewhere(), {0.5f + 2 * unit(), 1, 0.5f + unit()});
    if (i % 9 == 4) o.add<SphereCollider>().radius = 0.4f;  // two colliders on one object
    if (i % 11 == 6) o.get<Collider>()->is_trigger = false;
    if (i % 8 != 0)
      o.set_rotation(glm::angleAxis(unit() * 6.0f, glm::normalize(glm::vec3(0.3f, 1, 0.2f))));
    born_.push_back(&o);
  }
  void enable_born() {
    for (Object* o : born_) enable(*o);
    born_.clear();
  }

  // Activation calls the enable and disable hooks of enabled components only: a collider
  // switched off by its flag keeps its place through it.
  void enable(Object& o) {
    for (Component* c : o.components()) {
      auto* collider = dynamic_cast<Collider*>(c);
      if (!collider || !collider->enabled) continue;
      if (std::none_of(live_.begin(), live_.end(), [&](const Life& l) { return l.c == c; }))
        live_.push_back({collider, next_life_++});
    }
  }
  void disable(Object& o) {
    std::erase_if(live_, [&o](const Life& l) { return &l.c->object() == &o && l.c->enabled; });
  }

  // Between two steps: moves, far jumps, deactivation and reactivation (at times both at once),
  // collider flags switched, objects destroyed (gone after the next step) and new ones created
  // (enabled at the start of the next tick).
  void shake() {
    std::vector<Object*> objects;
    for (Object* o : s_.h.world().roots()) objects.push_back(o);
    for (Object* o : objects) {
      const float roll = unit();
      if (roll < 0.3f) o->set_position(o->position() + 0.5f * (somewhere() / 6.0f));
      if (roll > 0.99f) o->set_position(o->position() + glm::vec3(500, 0, 0));
      if (roll > 0.98f && roll <= 0.99f && o->position().x > 100)
        o->set_position(o->position() - glm::vec3(500, 0, 0));
    }
    for (int k = 0; k < 3; ++k) {
      Object& o = *objects[rng_() % objects.size()];
      if (std::find(dying_objects_.begin(), dying_objects_.end(), &o) != dying_objects_.end())
        continue;
      switch (rng_() % 6) {
        case 0:
          if (o.active()) disable(o);
          o.set_active(!o.active());
          if (o.active()) enable(o);
          break;
        case 1:
          if (o.active()) {
            disable(o);
            o.set_active(false);
            o.set_active(true);
            enable(o);
          }
          break;
        case 2: {
          Collider* c = o.get<Collider>();
          c->enabled = !c->enabled;
          break;
        }
        case 3:
          s_.h.world().destroy(o);
          dying_objects_.push_back(&o);
          for (Component* c : o.components())
            if (auto* collider = dynamic_cast<Collider*>(c)) dying_.push_back(collider);
          break;
        default:
          born(int(rng_() % 100));
      }
    }
  }

  static bool taking_part(const Collider& c) { return c.is_active_and_enabled(); }
  bool dying(const Collider* c) const {
    return std::find(dying_.begin(), dying_.end(), c) != dying_.end();
  }

  // The colliders taking part in this step that did not in the last one (a life enabled again
  // is a new life), in enabling order; those destroyed at the end of this tick are not asked of.
  std::vector<const Collider*> arrivals() {
    std::vector<const Collider*> out;
    std::vector<int> parted;
    for (const Life& l : live_) {
      if (!taking_part(*l.c)) continue;
      parted.push_back(l.id);
      const bool before = std::find(parted_.begin(), parted_.end(), l.id) != parted_.end();
      if (!before && !dying(l.c)) out.push_back(l.c);
    }
    parted_ = std::move(parted);
    return out;
  }
  std::vector<const Collider*> reported_arrivals() {
    std::vector<const Collider*> out;
    World& w = s_.h.world();
    for (Handle h : w.physics().arrivals())
      if (auto* c = static_cast<const Collider*>(w.resolve_component(h))) out.push_back(c);
    return out;
  }

  Journal expected() {
    std::vector<std::pair<const Life*, const Life*>> now;
    for (size_t i = 0; i < live_.size(); ++i) {
      for (size_t j = i + 1; j < live_.size(); ++j) {
        const Collider& a = *live_[i].c;
        const Collider& b = *live_[j].c;
        if (!taking_part(a) || !taking_part(b) || &a.object() == &b.object()) continue;
        if (!a.is_trigger && !b.is_trigger) continue;
        if (overlap(a.world_shape(), b.world_shape())) now.emplace_back(&live_[i], &live_[j]);
      }
    }
    std::vector<std::pair<int, int>> now_ids;
    for (auto [a, b] : now) now_ids.emplace_back(a->id, b->id);
    Journal out;
    const auto name = [this](int id) -> const Life* {
      for (const Life& l : live_)
        if (l.id == id) return &l;
      return nullptr;
    };
    const auto say = [&out](const Life& a, const Life& b, const char* what) {
      out.push_back(a.c->object().name() + what + b.c->object().name());
      out.push_back(b.c->object().name() + what + a.c->object().name());
    };
    for (auto [a, b] : touching_) {
      const Life* la = name(a);
      const Life* lb = name(b);
      if (std::find(now_ids.begin(), now_ids.end(), std::pair(a, b)) != now_ids.end()) continue;
      if (la && lb && taking_part(*la->c) && taking_part(*lb->c)) say(*la, *lb, " exit ");
    }
    for (auto [a, b] : now)
      if (std::find(touching_.begin(), touching_.end(), std::pair(a->id, b->id)) == touching_.end())
        say(*a, *b, " enter ");
    touching_ = now_ids;
    return out;
  }

  Scene s_;
  std::mt19937 rng_;
  int next_name_ = 0;
  int next_life_ = 0;
  std::vector<Life> live_;        // enabled colliders, in enabling order
  std::vector<Object*> born_;     // created, enabled by the next tick
  std::vector<Collider*> dying_;  // destroyed at the end of the next tick
  std::vector<Object*> dying_objects_;
  std::vector<std::pair<int, int>> touching_;  // by life, in enabling order
  std::vector<int> parted_;                    // lives that took part in the last step
};

TEST(Triggers, ACrowdHearsWhatAPlainModelSays) {
  Crowd crowd;
  crowd.run(80);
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
