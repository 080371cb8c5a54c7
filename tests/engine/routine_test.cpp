// Timed routines and repeated calls: game-time waits, time scale 0, lifetimes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/world/world.h"

namespace sky {
namespace {

// Records the game clock (rounded to frames) at each step of its routine.
class Waiter : public Component {
  SKY_COMPONENT(Waiter)
 public:
  std::vector<int64_t> woke_at_frame;
  float wait = 0.5f;
  int rounds = 3;

  Routine Run() {
    for (int i = 0; i < rounds; ++i) {
      co_await wait_seconds(wait);
      woke_at_frame.push_back(world().time().frame);
    }
  }
  void on_start() override { start_routine(Run()); }
};

struct Probe {
  int* alive;
  explicit Probe(int* a) : alive(a) { ++*alive; }
  ~Probe() { --*alive; }
};

class Holder : public Component {
  SKY_COMPONENT(Holder)
 public:
  int* alive = nullptr;
  bool finished = false;
  Routine Run() {
    Probe p(alive);
    co_await wait_seconds(10.0f);
    finished = true;
  }
  void on_start() override { start_routine(Run()); }
};

class SelfStop : public Component {
  SKY_COMPONENT(SelfStop)
 public:
  int steps = 0;
  Routine Run() {
    ++steps;
    co_await next_frame();
    object().set_active(false);
    ++steps;  // the routine is ended once it next waits
    co_await next_frame();
    ++steps;
  }
  void on_start() override { start_routine(Run()); }
};

class Ticker : public Component {
  SKY_COMPONENT(Ticker)
 public:
  std::vector<int64_t> frames;
  void on_start() override {
    repeat(0.3f, 0.2f, [this] { frames.push_back(world().time().frame); });
  }
};

class Counter : public Component {
  SKY_COMPONENT(Counter)
 public:
  int once = 0, fast = 0;
  void on_start() override {
    invoke(0.25f, [this] { ++once; });
    repeat(0.0f, 0.05f, [this] { ++fast; });  // twice per 0.1 s frame
  }
};

TEST(Routines, WaitsRunOnGameTime) {
  struct Case {
    const char* name;
    float wait;
    std::vector<int64_t> frames;  // at 0.1 s frames, started at game clock 0
  };
  const Case cases[] = {
      {"half a second", 0.5f, {5, 10, 15}},
      {"zero resumes next frame", 0.0f, {2, 3, 4}},
      {"shorter than a frame", 0.01f, {2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h({}, 0.1f);
    auto& w = h.create("W").add<Waiter>();
    w.wait = c.wait;
    h.frames(20);
    EXPECT_EQ(w.woke_at_frame, c.frames);
  }
}

TEST(Routines, StandStillAtTimeScaleZero) {
  Harness h({}, 0.1f);
  auto& w = h.create("W").add<Waiter>();
  w.wait = 0.0f;
  h.frames(1);
  h.world().time().time_scale = 0.0f;
  h.frames(5);
  EXPECT_TRUE(w.woke_at_frame.empty());
  h.world().time().time_scale = 1.0f;
  h.frames(1);
  EXPECT_EQ(w.woke_at_frame, (std::vector<int64_t>{7}));
}

TEST(Routines, EndWithDeactivationAndAreNotResumedOnReactivation) {
  Harness h({}, 0.1f);
  auto& o = h.create("W");
  auto& w = o.add<Waiter>();
  w.wait = 0.25f;
  h.frames(4);  // woke at frame 3 (0.3 s)
  o.set_active(false);
  h.frames(5);
  o.set_active(true);
  h.frames(10);
  EXPECT_EQ(w.woke_at_frame, (std::vector<int64_t>{3}));  // on_start does not run again
}

TEST(Routines, EndWithDestructionReleasingTheirLocals) {
  Harness h({}, 0.1f);
  int alive = 0;
  auto& o = h.create("H");
  o.add<Holder>().alive = &alive;
  h.frames(2);
  EXPECT_EQ(alive, 1);
  h.world().destroy(o);
  h.frames(1);
  EXPECT_EQ(alive, 0);
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  Harness h;
  auto& o = h.create("S");
  auto& s = o.add<SelfStop>();
  h.frames(5);
  EXPECT_EQ(s.steps, 2);
}

TEST(Repeats, FirstDelayThenIntervalUntilDeactivated) {
  Harness h({}, 0.1f);
  auto& o = h.create("T");
  auto& t = o.add<Ticker>();
  h.frames(8);
  EXPECT_EQ(t.frames, (std::vector<int64_t>{3, 5, 7}));
  o.set_active(false);
  h.frames(4);
  o.set_active(true);
  h.frames(4);
  EXPECT_EQ(t.frames.size(), 3u);
}

TEST(Repeats, InvokeRunsOnceAndCatchesUpWithinAFrame) {
  Harness h({}, 0.1f);
  auto& c = h.create("C").add<Counter>();
  h.frames(11);  // game clock 1.1 s; started at 0
  EXPECT_EQ(c.once, 1);
  EXPECT_EQ(c.fast, 23);  // due at 0, 0.05, ... 1.1, caught up from the second frame on
}

// Owners come and go in bulk: the survivors' routines and calls go on, and ending one owner's
// schedule ends only its own, however the schedules were compacted in between.
TEST(Routines, SurvivorsKeepTheirSchedulesWhenOthersGoInBulk) {
  Harness h({}, 0.1f);
  int alive = 0;
  std::vector<Object*> owners;
  for (int i = 0; i < 40; ++i) {
    auto& o = h.create("H" + std::to_string(i));
    o.add<Holder>().alive = &alive;
    o.add<Ticker>();
    owners.push_back(&o);
  }
  h.frames(1);
  EXPECT_EQ(alive, 40);
  for (int i = 0; i < 40; ++i)
    if (i % 10 != 0) h.world().destroy(*owners[i]);
  h.frames(1);
  EXPECT_EQ(alive, 4);
  owners[10]->set_active(false);
  EXPECT_EQ(alive, 3);
  h.frames(6);
  for (int i : {0, 20, 30})
    EXPECT_EQ(owners[i]->get<Ticker>()->frames, (std::vector<int64_t>{3, 5, 7})) << i;
  EXPECT_TRUE(owners[10]->get<Ticker>()->frames.empty());
  h.seconds(10.0f);
  EXPECT_EQ(alive, 0);
  for (int i : {0, 20, 30}) EXPECT_TRUE(owners[i]->get<Holder>()->finished) << i;
}

}  // namespace
}  // namespace sky
