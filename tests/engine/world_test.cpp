// The tick: hook order, joining, activation, handles, lookups and destruction.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/testing/harness.h"
#include "engine/world/world.h"

namespace sky {
namespace {

using Journal = std::vector<std::string>;

// Writes "name:hook" for every hook it receives.
class Recorder : public Component {
  SKY_COMPONENT(Recorder)
 public:
  Journal* journal = nullptr;
  std::string label;
  bool physics = false;  // journal physics steps too
  std::function<void(Recorder&)> on_frame_do;

  void note(const char* hook) {
    if (journal) journal->push_back(label + ":" + hook);
  }
  void on_create() override { note("create"); }
  void on_enable() override { note("enable"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
  void on_start() override { note("start"); }
  void on_frame() override {
    note("frame");
    if (on_frame_do) on_frame_do(*this);
  }
  void on_late_frame() override { note("late"); }
  void on_physics_step() override {
    if (physics) note("physics");
  }
};

Recorder& recorder(Object& o, Journal& j, std::string label, bool physics = false) {
  auto& r = o.add<Recorder>();
  r.journal = &j;
  r.label = std::move(label);
  r.physics = physics;
  return r;
}

TEST(WorldTick, HooksRunInTickOrderAndCreationOrder) {
  Journal j;
  Harness h({}, 0.02f);  // one physics step per frame
  recorder(h.create("A"), j, "a", true);
  recorder(h.create("B"), j, "b", true);
  h.frames(2);
  const Journal want{"a:create",  "a:enable",  "b:create",  "b:enable",              // flushed
                     "a:start",   "b:start",   "a:physics", "b:physics", "a:frame",  // frame 1
                     "b:frame",   "a:late",    "b:late",                             //
                     "a:physics", "b:physics", "a:frame",   "b:frame",   "a:late",  "b:late"};
  EXPECT_EQ(j, want);
}

TEST(WorldTick, ObjectsCreatedDuringATickJoinTheNextTick) {
  Journal j;
  Harness h;
  auto& spawner = recorder(h.create("Spawner"), j, "s");
  spawner.on_frame_do = [&](Recorder& r) {
    if (r.world().time().frame != 1) return;
    r.world().begin_build();  // fill the fields before the creation hooks run
    recorder(r.world().create("Child"), j, "c");
    r.world().end_build();
  };
  h.frames(1);
  // Created in frame 1: on_create at once, no frame or late hook in the same tick.
  EXPECT_EQ(
      j, (Journal{"s:create", "s:enable", "s:start", "s:frame", "c:create", "c:enable", "s:late"}));
  j.clear();
  h.frames(1);
  EXPECT_EQ(j, (Journal{"c:start", "s:frame", "c:frame", "s:late", "c:late"}));
}

TEST(WorldTick, CreateOfAnInactiveObjectRunsAtItsFirstActivation) {
  Journal j;
  Harness h;
  auto& o = h.create("Panel");
  o.set_active(false);
  recorder(o, j, "p");
  h.frames(3);
  EXPECT_TRUE(j.empty());
  o.set_active(true);  // outside a tick: waits for the next one
  h.frames(1);
  EXPECT_EQ(j, (Journal{"p:create", "p:enable", "p:start", "p:frame", "p:late"}));
  j.clear();
  o.set_active(false);
  o.set_active(true);
  EXPECT_EQ(j, (Journal{"p:disable", "p:enable"}));  // on_create only once
}

// Its creation hook adds a component to its own object.
class Grower : public Component {
  SKY_COMPONENT(Grower)
 public:
  int* created = nullptr;
  void on_create() override {
    ++*created;
    object().add<Recorder>();
  }
};

// Activated during a tick, an object's creation hooks run at once and may add components to it:
// the activation goes on over the components it began with, each created once.
TEST(WorldTick, CreationHooksMayAddComponentsToTheObjectBeingActivated) {
  Journal j;
  int created = 0;
  Harness h;
  auto& o = h.create("O");
  o.set_active(false);
  for (int i = 0; i < 4; ++i) o.add<Grower>().created = &created;
  recorder(h.create("Switch"), j, "switch").on_frame_do = [&](Recorder&) { o.set_active(true); };
  h.frames(1);
  EXPECT_EQ(created, 4);
  EXPECT_EQ(o.components().size(), 8u);
  h.frames(1);
  EXPECT_NE(o.get<Recorder>(), nullptr);
}

TEST(WorldTick, DeactivatingAParentStopsItsChildren) {
  Journal j;
  Harness h;
  auto& parent = h.create("Parent");
  recorder(h.create("Child", parent.ref()), j, "c");
  h.frames(1);
  j.clear();
  parent.set_active(false);
  h.frames(2);
  EXPECT_EQ(j, (Journal{"c:disable"}));
  EXPECT_FALSE(h.world().find("Parent/Child")->active());
  EXPECT_TRUE(h.world().find("Parent/Child")->active_self());
}

TEST(WorldHandles, DestroyedObjectsTestFalseAndEqualEmpty) {
  Journal j;
  Harness h;
  auto& a = h.create("A");
  auto& child = h.create("Child", a.ref());
  recorder(child, j, "c");
  Ref<Object> ra = a.ref();
  Ref<Object> rc = child.ref();
  Ref<Recorder> comp = child.get_ref<Recorder>();
  h.frames(1);
  j.clear();

  h.world().destroy(a);
  EXPECT_TRUE(ra);  // still there until the end of the tick
  h.frames(1);
  EXPECT_EQ(j, (Journal{"c:frame", "c:late", "c:disable", "c:destroy"}));
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);  // children go with their parent
  EXPECT_FALSE(comp);
  EXPECT_EQ(ra, Ref<Object>());
  EXPECT_EQ(comp, nullptr);
  // A new object in the freed slot is not reached through the old handle.
  auto& b = h.create("B");
  EXPECT_FALSE(ra);
  EXPECT_NE(ra, b.ref());
}

TEST(WorldDestroy, DelayIsGameTimeAndTheEarliestRequestWins) {
  struct Case {
    const char* name;
    std::vector<float> delays;
    int frames_alive;  // frames at 0.1 s after which the object still exists
    double due;        // the game clock it goes at, as it reports it
  };
  const Case cases[] = {
      {"immediate", {0.0f}, 0, 0.0},
      {"half a second", {0.5f}, 4, 0.5},
      {"later request does not extend", {0.3f, 1.0f}, 2, 0.3},
      {"earlier request shortens", {1.0f, 0.3f}, 2, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h({}, 0.1f);
    auto& o = h.create("Doomed");
    EXPECT_EQ(o.destroy_due(), std::numeric_limits<double>::infinity());
    for (float d : c.delays) h.world().destroy(o, d);
    EXPECT_NEAR(o.destroy_due(), c.due, 1e-6);
    Ref<Object> r = o.ref();
    h.frames(c.frames_alive);
    EXPECT_TRUE(c.frames_alive == 0 || r);
    h.frames(1);
    EXPECT_FALSE(r);
  }
}

TEST(WorldDestroy, AnObjectGoesWithTheEarliestRequestOnItOrAnAncestor) {
  Harness h;
  auto& parent = h.create("Parent");
  auto& child = h.create("Child", parent.ref());
  auto& grandchild = h.create("Grandchild", child.ref());
  h.world().destroy(grandchild, 5.0f);
  EXPECT_EQ(grandchild.destroy_due(), 5.0);
  h.world().destroy(parent, 2.0f);
  EXPECT_EQ(child.destroy_due(), 2.0);
  EXPECT_EQ(grandchild.destroy_due(), 2.0);
  h.world().destroy(child, 1.0f);
  EXPECT_EQ(grandchild.destroy_due(), 1.0);
  EXPECT_EQ(parent.destroy_due(), 2.0);
}

TEST(WorldDestroy, DelayedDestroyWaitsWhileTimeIsStopped) {
  Harness h({}, 0.1f);
  auto& o = h.create("Doomed");
  h.world().destroy(o, 0.15f);
  h.world().time().time_scale = 0.0f;
  h.frames(10);
  EXPECT_TRUE(o.ref());
  h.world().time().time_scale = 1.0f;
  h.frames(2);
  EXPECT_FALSE(h.world().find("Doomed"));
}

TEST(WorldLookups, FollowDestroyDeactivateAndTagChanges) {
  Harness h;
  World& w = h.world();
  auto& e1 = w.create("E1");
  auto& e2 = w.create("E2");
  auto& e3 = w.create("E3");
  for (Object* o : {&e1, &e2, &e3}) {
    o->set_tag("Enemy");
    o->add<Recorder>().enabled = false;
  }
  auto& tmpl = w.create_template("EnemyTemplate");
  tmpl.set_tag("Enemy");
  tmpl.add<Recorder>();

  auto names = [&] {
    std::vector<std::string> n;
    for (Object* o : w.find_all_with_tag("Enemy")) n.push_back(o->name());
    return n;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"E1", "E2", "E3"}));
  EXPECT_EQ(w.find_components<Recorder>().size(), 3u);  // never the template's

  e1.set_active(false);
  EXPECT_EQ(w.find_with_tag("Enemy"), &e2);
  w.destroy(e2);
  h.frames(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"E3"}));
  EXPECT_EQ(w.find_component<Recorder>(), e3.get<Recorder>());
  e1.set_active(true);
  EXPECT_EQ(names(), (std::vector<std::string>{"E1", "E3"}));  // creation order, not activation
  e3.set_tag("Friend");
  EXPECT_EQ(names(), (std::vector<std::string>{"E1"}));
  EXPECT_EQ(w.find_with_tag("Friend"), &e3);
  EXPECT_EQ(w.find_template("EnemyTemplate"), &tmpl);
  EXPECT_EQ(w.find_with_tag("Nobody"), nullptr);
}

// Most of a crowd goes at once, then a survivor goes and another's tag changes back and forth:
// lookups and hooks still answer in creation order.
TEST(WorldLookups, KeepCreationOrderThroughBulkDestroyAndRetag) {
  Journal journal;  // outlives the world, whose teardown still writes to it
  Harness h;
  World& w = h.world();
  std::vector<Object*> crowd;
  for (int i = 0; i < 30; ++i) {
    auto& o = w.create("O" + std::to_string(i));
    o.set_tag("Enemy");
    recorder(o, journal, o.name());
    crowd.push_back(&o);
  }
  h.frames(1);
  for (int i = 0; i < 30; ++i)
    if (i % 7 != 0) w.destroy(*crowd[i]);
  h.frames(1);
  crowd[7]->set_tag("Friend");
  crowd[7]->set_tag("Enemy");
  w.destroy(*crowd[14]);
  auto& late = w.create("O30");
  late.set_tag("Enemy");
  recorder(late, journal, "O30");
  h.frames(1);

  const std::vector<std::string> order{"O0", "O7", "O21", "O28", "O30"};
  std::vector<std::string> tagged, typed, framed;
  for (Object* o : w.find_all_with_tag("Enemy")) tagged.push_back(o->name());
  for (Recorder* r : w.find_components<Recorder>()) typed.push_back(r->label);
  journal.clear();
  h.frames(1);
  for (const std::string& line : journal)
    if (line.ends_with(":frame")) framed.push_back(line.substr(0, line.find(':')));
  EXPECT_EQ(tagged, order);
  EXPECT_EQ(typed, order);
  EXPECT_EQ(framed, order);
}

// Three types under one base, for lookups by the base type.
class Marker : public Component {
  SKY_COMPONENT_BASE(Marker)
};
class RedMarker : public Marker {
  SKY_COMPONENT(RedMarker)
};
class BlueMarker : public Marker {
  SKY_COMPONENT(BlueMarker)
};
class GreenMarker : public Marker {
  SKY_COMPONENT(GreenMarker)
};

TEST(WorldLookups, ByBaseTypeFindDerivedComponentsInCreationOrder) {
  Harness h;
  World& w = h.world();
  // A type whose every component is gone before the base is first looked up, and types first
  // seen after it: the lookup must learn of both.
  w.destroy(w.create("Gone").add<GreenMarker>().object());
  h.frames(1);
  EXPECT_EQ(w.find_component<Marker>(), nullptr);
  auto& a = w.create("A").add<RedMarker>();
  w.create("B").add<BlueMarker>();
  auto& c = w.create("C").add<GreenMarker>();
  auto& d = w.create("D").add<RedMarker>();
  auto names = [&] {
    std::vector<std::string> n;
    for (Marker* m : w.find_components<Marker>()) n.push_back(m->object().name());
    return n;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(w.find_component<Marker>(), &a);

  a.object().set_active(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_EQ(w.find_component<RedMarker>(), &d);  // by the concrete type as before
  EXPECT_EQ(w.find_components<GreenMarker>(), (std::vector<GreenMarker*>{&c}));

  auto& ball = w.create("Ball").add<SphereCollider>();
  auto& crate = w.create("Crate").add<BoxCollider>();
  EXPECT_EQ(w.find_component<Collider>(), &ball);
  EXPECT_EQ(w.find_components<Collider>(), (std::vector<Collider*>{&ball, &crate}));
}

// Pumps run in the order they were added. One removed before its turn in a pass does not run;
// one added during a pass runs from the next; one may remove itself.
TEST(WorldPumps, FollowAddsAndRemovalsMadeDuringThePass) {
  std::vector<std::string> ran;
  int later = 0, added = 0, self = 0;
  Harness h;
  World& w = h.world();
  const int first = w.add_pump([&] {
    ran.push_back("first");
    if (later) w.remove_pump(std::exchange(later, 0));
    if (!added) added = w.add_pump([&] { ran.push_back("added"); });
  });
  later = w.add_pump([&] { ran.push_back("later"); });
  self = w.add_pump([&] {
    ran.push_back("self");
    w.remove_pump(self);
  });
  h.frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "self"}));
  ran.clear();
  h.frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));
  w.remove_pump(first);
  ran.clear();
  h.frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"added"}));
}

TEST(WorldTime, ClocksScaleAndPhysicsStepsStopAtTimeScaleZero) {
  Journal j;
  Harness h({}, 0.05f);
  recorder(h.create("A"), j, "a", true);
  h.frames(4);  // 0.2 s: 10 physics steps of 0.02 s
  EXPECT_NEAR(h.world().time().game_clock, 0.2, 1e-6);
  EXPECT_NEAR(h.world().time().physics_clock, 0.2, 1e-6);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:physics"), 10);
  h.world().time().time_scale = 0.0f;
  j.clear();
  h.frames(5);
  EXPECT_NEAR(h.world().time().game_clock, 0.2, 1e-6);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:physics"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:frame"), 5);  // frames still run, with delta 0
  h.world().time().time_scale = 0.5f;
  h.frames(4);
  EXPECT_NEAR(h.world().time().game_clock, 0.3, 1e-6);
}

// Stops time from inside a physics step, as a pause or a question to the player does.
class TimeStopper : public Component {
  SKY_COMPONENT(TimeStopper)
 public:
  int steps = 0;
  int stop_at = 1;
  void on_physics_step() override {
    if (++steps == stop_at) world().time().time_scale = 0.0f;
  }
};

TEST(WorldTime, AStepThatStopsTimeEndsThePhysicsPass) {
  Harness h({}, 0.1f);  // 5 physics steps due in the first frame
  auto& stopper = h.create("Pause").add<TimeStopper>();
  stopper.stop_at = 2;
  h.frames(1);
  EXPECT_EQ(stopper.steps, 2);
  EXPECT_NEAR(h.world().time().physics_clock, 0.04, 1e-6);
  h.frames(3);
  EXPECT_EQ(stopper.steps, 2);
}

TEST(WorldTime, WallClockIsInjectable) {
  Harness h;
  h.world().time().wall_clock = [] { return int64_t{638000000000000000}; };
  EXPECT_EQ(h.world().time().now_ticks(), 638000000000000000);
  h.world().time().wall_clock = nullptr;
  // The real clock: after 2020-01-01 (637134336000000000 ticks).
  EXPECT_GT(h.world().time().now_ticks(), 637134336000000000);
}

TEST(WorldTransform, HierarchyEulerOrderAndSpaces) {
  Harness h;
  World& w = h.world();
  auto& parent = w.create("Parent");
  parent.set_position({10, 0, 0});
  parent.set_euler_angles({0, 90, 0});  // facing +x
  parent.set_local_scale(glm::vec3(2.0f));
  auto& child = w.create("Child", parent.ref());
  child.set_local_position({0, 0, 1});
  EXPECT_NEAR(glm::distance(child.position(), glm::vec3(12, 0, 0)), 0.0f, 1e-5f);
  child.translate({0, 0, 1}, Space::self);  // along its own forward, which is world +x
  EXPECT_NEAR(glm::distance(child.position(), glm::vec3(13, 0, 0)), 0.0f, 1e-5f);
  child.translate({0, 1, 0}, Space::world);
  EXPECT_NEAR(glm::distance(child.position(), glm::vec3(13, 1, 0)), 0.0f, 1e-5f);

  // Reparenting keeps the world placement.
  child.set_parent({});
  EXPECT_NEAR(glm::distance(child.position(), glm::vec3(13, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(child.lossy_scale(), glm::vec3(2.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(child.forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

  // Euler angles apply z, then x, then y: pitch down 90 then yaw 90 points forward at -y.
  auto& o = w.create("O");
  o.set_euler_angles({90, 90, 0});
  EXPECT_NEAR(glm::distance(o.forward(), glm::vec3(0, -1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(o.right(), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
}

TEST(WorldState, SameBuildSameHash) {
  auto run = [] {
    Harness h;
    auto& a = h.create("A");
    a.set_position({1, 2, 3});
    h.create("B", a.ref()).set_active(false);
    h.frames(3);
    return h.world().state_hash();
  };
  EXPECT_EQ(run(), run());
  Harness other;
  other.create("A");
  EXPECT_NE(run(), other.world().state_hash());
}

}  // namespace
}  // namespace sky
