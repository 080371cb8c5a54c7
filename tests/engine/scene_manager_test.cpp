// Scene loading: synchronous replacement at the end of the tick, asynchronous progress and held
// activation, what survives a replacement, rejected scenes, and the build list.

#include "engine/content/scene_manager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/testing/harness.h"
#include "engine/world/world.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// A scene object's behaviour with class-wide state, which must outlive every scene.
class Marker : public Component {
  SKY_COMPONENT(Marker)
 public:
  // One value for the whole class, held outside any object. A test sets it in the old scene and
  // reads it after the replacement has removed every object of that scene.
  static inline int shared_count = 0;
  int value = 0;
  bool started = false;

  // Ties the key "value" in a scene file to the member, which is how Alpha gets 1 and Beta gets 2
  // without any C++ setting them.
  void reflect(Fields& f) override { f("value", value); }
  void on_start() override { started = true; }
};

// Made in C++ inside the running scene: runs a step in its frame and notes what its late frame
// still sees of the scene.
class Probe : public Component {
  SKY_COMPONENT(Probe)
 public:
  // An empty function is skipped. A set one runs in every frame the component lives, so a step
  // that replaces the scene runs once: the probe goes with the old scene.
  std::function<void(World&)> frame_step;
  // Points at a variable of the test, because the component is gone by the time the result is
  // checked. Null records nothing.
  bool* old_scene_seen_late = nullptr;
  void on_frame() override {
    if (frame_step) frame_step(world());
  }
  void on_late_frame() override {
    if (old_scene_seen_late) *old_scene_seen_late = world().find("Alpha") != nullptr;
  }
};

// The mission loading routine's shape: begins a held load, notes the progress every frame and
// allows activation once it has noted `allow_after` values.
class Loader : public Component {
  SKY_COMPONENT(Loader)
 public:
  int target = 1;
  size_t allow_after = 6;
  // Both pointers lead to the test's own variables, which outlive this component. They must be set
  // before the first tick, since the routine uses them without a null check.
  std::vector<float>* seen = nullptr;
  std::shared_ptr<SceneLoad>* op_out = nullptr;

  void on_start() override { start_routine(Load()); }
  Routine Load() {
    std::shared_ptr<SceneLoad> op = world().scenes().load_async(target);
    *op_out = op;
    // Cleared before the first wait, so no tick can end with the new load free to activate.
    op->allow_scene_activation = false;
    while (!op->done()) {
      seen->push_back(op->progress());
      // The value is noted first and the size compared after, so with 6 the sixth noted value is
      // still a held one and the flag is set exactly once.
      if (seen->size() == allow_after) op->allow_scene_activation = true;
      co_await next_frame();
    }
  }
};

// A content folder in the temp directory: a build list of First, Second and Broken.
class SceneDir {
 public:
  SceneDir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep test processes that run at the same time out of each
    // other's folders. Fixtures made one after another in a test share the path, so each must be
    // gone before the next is made.
    dir_ = fs::temp_directory_path() /
           ("skylance-scenes-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    // The order here fixes the build indices the tests use: First is 0, Second is 1, Broken is 2,
    // and 3 is the first index out of range.
    write("build.json", R"({"scenes": [
      {"name": "First", "file": "scenes/first.json"},
      {"name": "Second", "file": "scenes/second.json"},
      {"name": "Broken", "file": "scenes/broken.json"}]})");
    write("scenes/first.json", R"({
      "templates": [{"name": "OldShot"}],
      "objects": [{"name": "Alpha", "components": [{"type": "Marker", "value": 1}]}]})");
    write("scenes/second.json", R"({
      "templates": [{"name": "Shot", "components": [{"type": "Marker", "value": 9}]}],
      "objects": [{"name": "Beta", "children": [{"name": "Child"}],
                   "components": [{"type": "Marker", "value": 2}]}]})");
    // The misspelt type is what gets this scene rejected. It stands on the second line of the
    // text, which is why a test expects the error at "broken.json:2:".
    write("scenes/broken.json", R"({
      "objects": [{"name": "Gamma", "components": [{"type": "Makrer"}]}]})");
  }
  ~SceneDir() { fs::remove_all(dir_); }

  void write(const std::string& rel, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read at once. An existing file is overwritten; its folder must already exist.
    std::ofstream(dir_ / rel) << text;
  }
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_;
};

// A harness whose world has the temp build list and has loaded First.
struct Fixture {
  explicit Fixture(SceneManagerOptions options = {}) {
    ComponentRegistry registry;
    // Scene files can name Marker through this registry. Probe and Loader are left out because
    // tests add them from C++.
    registry.add<Marker>();
    std::vector<ContentError> errors;
    std::vector<BuildEntry> list = read_build_list(dir.path(), errors);
    EXPECT_TRUE(errors.empty()) << join_errors(errors);
    h.world().set_scenes(
        std::make_unique<SceneManager>(h.world(), std::move(registry), std::move(list), options));
    // No tick is running here, so First is in place when the constructor returns.
    EXPECT_TRUE(scenes().load("First"));
  }
  SceneManager& scenes() { return h.world().scenes(); }
  // Makes a new object on each call; it does not look up an earlier one.
  Object& probe() { return h.create("Probe"); }
  // Matches the exact level and any part of the text, over every line the log holds.
  bool logged(LogLevel level, std::string_view text) {
    for (const LogLine& l : h.log().lines())
      if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
  }
  bool logged_error(std::string_view text) { return logged(LogLevel::error, text); }

  // Declared before the harness so that it is built first and destroyed last: the world, with any
  // loading thread, is gone before the folder is deleted.
  SceneDir dir;
  Harness h;
};

TEST(SceneManager, LoadOutsideATickReplacesAtOnce) {
  Fixture f;
  ASSERT_NE(f.h.world().find("Alpha"), nullptr);
  EXPECT_EQ(f.h.world().find("Alpha")->get<Marker>()->value, 1);
  EXPECT_EQ(f.scenes().active_scene_name(), "First");
  EXPECT_EQ(f.scenes().active_build_index(), 0);
}

TEST(SceneManager, SynchronousLoadReplacesTheSceneAtTheEndOfTheTick) {
  struct Case {
    const char* what;
    std::function<bool(SceneManager&)> load;
  };
  const Case cases[] = {
      {"by name", [](SceneManager& s) { return s.load("Second"); }},
      {"by build index", [](SceneManager& s) { return s.load(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.h.frames(3);
    // Three frames have run, so the clock is near 0.05 s. One more should give about 0.067, while
    // a clock reset by the load would show at most about 0.017.
    const double clock_before = f.h.world().time().game_clock;
    // A Ref can still be tested after its object is destroyed, where a plain pointer would dangle.
    Ref<Object> alpha = f.h.world().find("Alpha")->ref();
    Ref<Object> old_template = f.h.world().find_template("OldShot")->ref();
    bool old_seen_late = false;
    bool accepted = false;
    Object& probe = f.probe();
    Ref<Object> probe_ref = probe.ref();
    auto& p = probe.add<Probe>();
    p.old_scene_seen_late = &old_seen_late;
    // Runs inside the tick, so the call only accepts the request; the replacement follows once the
    // late frame has run.
    p.frame_step = [&](World& w) {
      Marker::shared_count = 7;
      accepted = c.load(w.scenes());
    };
    f.h.frames(1);

    EXPECT_TRUE(accepted);
    EXPECT_TRUE(old_seen_late) << "the old scene runs until the end of the tick";
    EXPECT_FALSE(alpha);
    EXPECT_FALSE(old_template);
    EXPECT_FALSE(probe_ref) << "objects made at run time go with the scene";
    Object* beta = f.h.world().find("Beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_NE(f.h.world().find("Beta/Child"), nullptr);
    EXPECT_NE(f.h.world().find_template("Shot"), nullptr);
    EXPECT_EQ(f.h.world().object_count(), 3u);  // Beta, Child and the template
    EXPECT_EQ(f.scenes().active_scene_name(), "Second");
    EXPECT_EQ(f.scenes().active_build_index(), 1);
    EXPECT_EQ(Marker::shared_count, 7) << "class-wide state outlives the scene";
    EXPECT_NEAR(f.h.world().time().game_clock, clock_before + 1.0 / 60.0, 1e-6)
        << "the game clock is not reset";

    // The new scene's components start in the next tick.
    EXPECT_FALSE(beta->get<Marker>()->started);
    f.h.frames(1);
    EXPECT_TRUE(beta->get<Marker>()->started);
    // The static would otherwise carry 7 into the next case, whose check could then pass without
    // its own step having run.
    Marker::shared_count = 0;
  }
}

TEST(SceneManager, AsynchronousLoadIsHeldAtNineTenthsUntilActivationIsAllowed) {
  Fixture f;
  std::vector<float> seen;
  std::shared_ptr<SceneLoad> op;
  auto& loader = f.probe().add<Loader>();
  loader.seen = &seen;
  loader.op_out = &op;
  loader.allow_after = 6;

  // Frame 1 begins the load; each tick shows one more preparation stage; the scene is held
  // fully prepared until frame 6 allows it, and replaces the old one at the end of frame 7.
  f.h.frames(6);
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->done());
  EXPECT_NE(f.h.world().find("Alpha"), nullptr);
  EXPECT_EQ(f.scenes().active_scene_name(), "First");
  f.h.frames(1);
  // The flag is set in frame 6, yet frame 7 still notes 0.9. The value 1.0 is never noted, because
  // the loader is destroyed with the old scene at the end of that tick.
  const std::vector<float> want{0.0f, 0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f};
  // Stops the test on a length mismatch, so the loop below cannot read past the end of the noted
  // values.
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(seen[i], want[i], 1e-6f) << "frame " << i + 1;

  EXPECT_TRUE(op->done());
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(f.h.world().find("Alpha"), nullptr);
  EXPECT_NE(f.h.world().find("Beta"), nullptr);
  EXPECT_EQ(f.scenes().active_build_index(), 1);
  EXPECT_EQ(f.scenes().pending_loads(), 0u);
}

TEST(SceneManager, FreePacedLoadReachesTheSameEnd) {
  Fixture f({.lockstep = false});
  std::shared_ptr<SceneLoad> op = f.scenes().load_async("Second");
  op->allow_scene_activation = false;
  float last = 0.0f;
  // Free pacing never waits for the loading thread: give it real time between frames (up to
  // about 20 s on a loaded machine) rather than a count of frames.
  for (int i = 0; i < 20000 && op->progress() < 0.9f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    f.h.frames(1);
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  // Also catches the loop running out of tries, which would leave the progress below 0.9.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  f.h.frames(2);
  EXPECT_FALSE(op->done());
  EXPECT_NE(f.h.world().find("Alpha"), nullptr);
  op->allow_scene_activation = true;
  f.h.frames(1);
  EXPECT_TRUE(op->done());
  EXPECT_NE(f.h.world().find("Beta"), nullptr);
}

// The progress a load begun in frame 1 shows after each frame until it is done, with a loading
// thread or without one; activation is allowed from frame `allow_at`.
struct Watched {
  std::vector<float> progress;
  bool failed = false;
  std::string scene;  // the active scene once the load is done
};
Watched watch_load(bool loading_thread, const std::string& target, int allow_at, bool unreadable) {
  Fixture f({.loading_thread = loading_thread});
  if (unreadable) fs::remove(f.dir.path() / "scenes/second.json");
  std::shared_ptr<SceneLoad> op;
  int frame = 0;
  f.probe().add<Probe>().frame_step = [&](World& w) {
    if (!op) op = w.scenes().load_async(target);
    op->allow_scene_activation = frame >= allow_at;
  };
  Watched seen;
  while (frame < 12 && !(op && op->done())) {
    ++frame;
    f.h.frames(1);
    seen.progress.push_back(op->progress());
  }
  seen.failed = op->failed();
  seen.scene = f.scenes().active_scene_name();
  return seen;
}

TEST(SceneManager, LoadsTickAlikeWithOrWithoutALoadingThread) {
  struct Case {
    const char* what;
    const char* target;
    int allow_at;
    bool unreadable;
    std::vector<float> progress;
    bool failed;
    const char* scene;
  };
  // One stage a frame, then the outcome in the frame after the last stage: the scene replaces the
  // old one at the end of that frame, or of the frame after the one that allows it.
  const Case cases[] = {
      {"activation allowed", "Second", 1, false, {0, 0.3f, 0.6f, 0.9f, 1}, false, "Second"},
      {"activation held",
       "Second",
       6,
       false,
       {0, 0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 1},
       false,
       "Second"},
      {"content error", "Broken", 1, false, {0, 0.3f, 0.6f, 0.6f}, true, "First"},
      {"unreadable file", "Second", 1, true, {0, 0}, true, "First"},
  };
  for (const Case& c : cases) {
    for (const bool thread : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (thread ? ", loading thread" : ", no loading thread"));
      const Watched w = watch_load(thread, c.target, c.allow_at, c.unreadable);
      ASSERT_EQ(w.progress.size(), c.progress.size());
      for (size_t i = 0; i < c.progress.size(); ++i)
        EXPECT_NEAR(w.progress[i], c.progress[i], 1e-6f) << "frame " << i + 1;
      EXPECT_EQ(w.failed, c.failed);
      EXPECT_EQ(w.scene, c.scene);
    }
  }
}

TEST(SceneManager, RejectedOrUnknownSceneKeepsTheOldOne) {
  struct Case {
    const char* what;
    std::function<bool(SceneManager&)> load;  // true when accepted at the call
    const char* error;
  };
  const Case cases[] = {
      {"sync, content error", [](SceneManager& s) { return s.load("Broken"); },
       "unknown component type 'Makrer' (did you mean 'Marker'?)"},
      {"async, content error", [](SceneManager& s) { return !s.load_async(2)->done(); },
       "unknown component type 'Makrer'"},
      {"sync, unknown name", [](SceneManager& s) { return s.load("Nowhere"); },
       "no scene named 'Nowhere' in the build list"},
      {"async, index out of range", [](SceneManager& s) { return !s.load_async(3)->done(); },
       "no scene with build index 3 in the build list (0 to 2)"},
      {"sync, negative index", [](SceneManager& s) { return s.load(-1); },
       "no scene with build index -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    std::shared_ptr<SceneLoad> op;
    const bool accepted = c.load(f.scenes());
    // A synchronous load meets the content error within the call and returns false. An
    // asynchronous one is accepted and fails in a later tick, but an index out of range gives an
    // operation that is already done.
    EXPECT_EQ(accepted, std::string_view(c.what).starts_with("async, content"));
    f.h.frames(6);
    EXPECT_TRUE(f.logged_error(c.error)) << "missing: " << c.error;
    EXPECT_NE(f.h.world().find("Alpha"), nullptr);
    EXPECT_EQ(f.scenes().active_scene_name(), "First");
    EXPECT_EQ(f.scenes().pending_loads(), 0u);
  }
}

TEST(SceneManager, RejectedAsyncLoadReportsDoneAndFailed) {
  Fixture f;
  std::shared_ptr<SceneLoad> op = f.scenes().load_async("Broken");
  f.h.frames(5);
  EXPECT_TRUE(op->done());
  EXPECT_TRUE(op->failed());
  // A failed load never reaches the held mark, so code that waits for 0.9 must also watch for
  // done.
  EXPECT_LT(op->progress(), 0.9f);
  EXPECT_TRUE(f.logged_error("scene 'Broken' not loaded, 1 error:"));
  EXPECT_TRUE(f.logged_error("broken.json:2:"));
}

TEST(SceneManager, AWorldWithoutABuildListRefusesLoads) {
  Harness h;
  EXPECT_FALSE(h.world().scenes().load("MainMenu"));
  EXPECT_TRUE(h.log().contains(LogLevel::error, "no scene named 'MainMenu' in the build list"));
  EXPECT_TRUE(h.world().scenes().load_async(0)->failed());
  EXPECT_EQ(h.world().scenes().active_build_index(), -1);
}

TEST(SceneManager, AWorldClosedDuringALoadWaitsForItsLoadingThread) {
  auto f = std::make_unique<Fixture>(SceneManagerOptions{.lockstep = false});
  std::shared_ptr<SceneLoad> op = f->scenes().load_async("Second");
  f.reset();  // joins the thread; the operation outlives the world unchanged
  // No tick ran after the request, so the load had no chance to activate, and closing the world
  // does not mark it done.
  EXPECT_FALSE(op->done());
}

TEST(SceneManager, LaterLoadInTheSameTickWins) {
  Fixture f;
  auto& p = f.probe().add<Probe>();
  p.frame_step = [](World& w) {
    w.scenes().load("First");
    w.scenes().load("Second");
  };
  f.h.frames(1);
  EXPECT_EQ(f.scenes().active_scene_name(), "Second");
  // First also holds an Alpha, so its absence shows that the earlier request was dropped and not
  // carried out before the later one.
  EXPECT_EQ(f.h.world().find("Alpha"), nullptr);
  EXPECT_TRUE(f.logged(LogLevel::warning, "scene 'First' was not activated"));
}

TEST(BuildList, ProblemsNameTheFileAndPlace) {
  SceneDir dir;
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"scenes": {}})", "build.json:1:1: the build list holds"},
      {"{\"scenes\": [\n  {\"name\": \"A\"}]}", "build.json:2:3: each scene of the build list"},
      {R"({"scenes": [)", "build.json:1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dir.write("build.json", c.text);
    std::vector<ContentError> errors;
    read_build_list(dir.path(), errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(join_errors(errors).find(c.error), std::string::npos) << join_errors(errors);
  }
  std::vector<ContentError> errors;
  fs::remove(dir.path() / "build.json");
  EXPECT_TRUE(read_build_list(dir.path(), errors).empty());
  EXPECT_FALSE(errors.empty()) << "a missing build list is an error";
}

}  // namespace
}  // namespace sky
