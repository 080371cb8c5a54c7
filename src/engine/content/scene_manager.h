#pragma once
// The scene manager: loads the scenes of the build list by name or build index and replaces the
// running scene with them. The world owns one (world.scenes()); components reach it through
// their world.
//
//   object_world().scenes().load("MainMenu");                 // replaces the scene at the end of
//   the tick auto op = object_world().scenes().load_async(4);          // prepared over the next
//   ticks op->allow_scene_activation = false;                // held at progress 0.9 once prepared
//   ... each frame: bar.fill = op->progress() / 0.9f; later op->allow_scene_activation = true;
//
// A replacement destroys every object and template of the old scene (their destroy hooks run)
// and builds the new one; the clocks, the store, the services and class-wide (static) state stay.
// A scene with content errors is rejected whole: its errors go to the log as one error entry and
// the old scene keeps running.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compat/threads.h"
#include "engine/content/content_error.h"
#include "engine/content/loader.h"
#include "engine/core/registry.h"

namespace sky {

class ObjectWorld;

// One scene of the build list: its build index is its place in the list.
struct BuildEntry {
  std::string name;              // what loads by name ask for; also the scene's name when running
  std::filesystem::path file;    // the scene file
  SourcePos name_pos, file_pos;  // where the entry's name and file are written in build.json
};

// The identity of the running scene. Build index -1: no scene yet, or a scene loaded from a file
// that is not in the build list.
struct SceneInfo {
  std::string name;
  int build_index = -1;
};

// The game's view of one asynchronous load, held by the routine that waits for it. Read and
// written on the game thread only.
class SceneLoad {
 public:
  // 0 when begun, rising to 0.9 as the scene is prepared; stays at 0.9 while activation is held
  // back; 1 once the scene has replaced the old one.
  float progress() const { return progress_; }
  // The new scene is running (or the load failed; see failed()).
  bool done() const { return done_; }
  // The scene was not loaded (not in the build list, or rejected for content errors); the old
  // scene runs on. done() is true as well, so waiting routines end.
  bool failed() const { return failed_; }
  const SceneInfo& scene() const { return scene_; }

  // While false, a prepared scene waits at progress 0.9. Allowing it lets the scene replace the
  // running one at the end of the next tick that sees it prepared and allowed.
  bool allow_scene_activation = true;

 private:
  friend class SceneManager;
  SceneInfo scene_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

struct SceneManagerOptions {
  // Lockstep: an asynchronous load advances one preparation stage per tick, and learns its outcome
  // in the tick after the last stage it shows; the tick waits for the loading thread when it is
  // behind, so a run ticks the same frames every time. Free: progress is whatever the loading
  // thread reached (for the windowed front-end).
  bool lockstep = true;
  // Without a loading thread (the web build, which has none; natively on request), the tick runs
  // the next preparation stage itself: lockstep's frames exactly, whatever `lockstep` says.
  bool loading_thread = compat::threads_available;
};

class SceneManager {
 public:
  SceneManager(ObjectWorld& world, ComponentRegistry registry, std::vector<BuildEntry> build_list,
               SceneManagerOptions options = {});
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  const std::vector<BuildEntry>& build_list() const { return build_list_; }
  // -1 when no scene of that name is listed.
  int build_index_of(std::string_view name) const;
  const SceneInfo& active_scene() const { return active_; }
  const std::string& active_scene_name() const { return active_.name; }
  int active_build_index() const { return active_.build_index; }

  // Synchronous loads: the scene is prepared at once, then replaces the running one at the end
  // of the current tick (at once when called outside a tick). False, with the errors logged,
  // when it is not listed or is rejected. A later request in the same tick wins.
  bool load(int build_index);
  bool load(std::string_view name);
  bool load(const char* name) { return load(std::string_view(name)); }
  // A scene file outside the build list (tools and the runner); its build index is -1.
  bool load_file(const std::filesystem::path& file);

  // Asynchronous loads: prepared on a loading thread, or a stage a tick on the game thread
  // without one. Never null; an unknown scene gives an operation that is already done and failed.
  std::shared_ptr<SceneLoad> load_async(int build_index);
  std::shared_ptr<SceneLoad> load_async(std::string_view name);
  std::shared_ptr<SceneLoad> load_async(const char* name) {
    return load_async(std::string_view(name));
  }

  // Loads still preparing or waiting for activation.
  size_t pending_loads() const { return loads_.size(); }
  // Scenes that became active since this manager was made (a reload of the same scene counts).
  int activations() const { return activations_; }

 private:
  struct Worker;  // the loading thread's side of one asynchronous load
  struct AsyncEntry {
    std::shared_ptr<SceneLoad> op;
    std::unique_ptr<Worker> worker;            // with a loading thread
    std::unique_ptr<ScenePreparation> staged;  // without one
    int visible_stage = 0;                     // preparation stages the game has been shown
    int64_t begun_frame = 0;                   // a load shows no progress in the tick that began it
    bool over = false;  // the outcome is known (below), maybe held for activation
    std::optional<PreparedScene> prepared;
    std::vector<ContentError> errors;
  };
  struct Replacement {
    PreparedScene prepared;
    SceneInfo info;
    std::shared_ptr<SceneLoad> op;  // null for a synchronous load
  };

  // Logs an error and gives nothing when the scene is not listed.
  std::optional<SceneInfo> entry_info(int build_index);
  std::optional<SceneInfo> entry_info(std::string_view name);
  bool load_entry(const SceneInfo& info, const std::filesystem::path& file);
  std::shared_ptr<SceneLoad> begin_async(std::optional<SceneInfo> info);
  void schedule(Replacement replacement);
  void replace_now();
  void pump();
  bool advance(AsyncEntry& entry);  // true when the entry is finished with
  // Shows the entry the next stage, or takes its outcome once every stage has been shown: true
  // when the outcome is known.
  bool advance_thread(AsyncEntry& entry);
  bool advance_staged(AsyncEntry& entry);

  ObjectWorld& world_;
  std::shared_ptr<const ComponentRegistry> registry_;  // shared with loading threads
  std::vector<BuildEntry> build_list_;
  SceneManagerOptions options_;
  SceneInfo active_;
  std::vector<AsyncEntry> loads_;
  std::optional<Replacement> pending_;
  int activations_ = 0;
  bool end_task_queued_ = false;
  int pump_id_ = 0;
  std::shared_ptr<int> alive_;  // end-of-tick tasks check it: the world may outlive this manager
};

// Reads the build list of a content folder (build.json there). Every problem is added to
// `errors` with its file and position; the entries read so far are returned.
std::vector<BuildEntry> read_build_list(const std::filesystem::path& content_dir,
                                        std::vector<ContentError>& errors);

}  // namespace sky
