// The scene manager. Index:
//   worker       — the loading thread of one asynchronous load (when there is one)
//   build list   — looking scenes up by index and name
//   loads        — synchronous and asynchronous requests
//   replacement  — the end-of-tick swap of the running scene
//   pump         — advancing asynchronous loads once per tick, a thread's or a stage at a time

#include "engine/content/scene_manager.h"

#include <condition_variable>
#include <exception>
#include <mutex>

#include "engine/compat/jthread.h"
#include "engine/core/object_world.h"

namespace sky {

namespace {
// Progress shown once preparation is complete; the rest is activation.
constexpr float kPreparedProgress = 0.9f;

// The finished share of the stages is scaled to 0.9: half of them show 0.45, all of them 0.9. The
// last tenth is added by replace_now().
float stage_progress(int stage) {
  return kPreparedProgress * static_cast<float>(stage) / static_cast<float>(kPrepareStages);
}
}  // namespace

// --- worker ----------------------------------------------------------------------------------

// Shared by the game thread and one loading thread under `mutex`. The thread is declared last so
// that destroying a worker joins its thread before anything it writes goes away.
struct SceneManager::Worker {
  // Guards the fields from `stage` to `errors` while the thread runs; `changed` is signalled
  // whenever the stage or the outcome is updated.
  std::mutex mutex;
  std::condition_variable changed;
  int stage = 0;  // preparation stages finished
  bool finished = false;
  std::optional<PreparedScene> prepared;
  std::vector<ContentError> errors;
  std::jthread thread;

  // The thread captures `this`, so a worker must stay at one address while it runs; the entries
  // hold it by unique_ptr for that. The registry is shared and the path is the thread's own, so
  // neither depends on the manager's members.
  void start(std::shared_ptr<const ComponentRegistry> registry, std::filesystem::path file) {
    thread = std::jthread([this, registry = std::move(registry), file = std::move(file)] {
      // Preparation works on these locals without the mutex, so the game thread can read the stage
      // in the meantime. They are handed over in one step at the end.
      std::vector<ContentError> errs;
      std::optional<PreparedScene> result;
      try {
        result = prepare_scene(file, *registry, errs, [this](PrepareStage s) {
          std::lock_guard lock(mutex);
          stage = static_cast<int>(s);
          changed.notify_all();
        });
      } catch (const std::exception& e) {
        // Out of memory or the like: reported as a content error rather than ending the game.
        errs.push_back({file.string(), {}, std::string("cannot prepare the scene: ") + e.what()});
        result.reset();
      }
      // The results and `finished` change under the same lock, so whoever sees `finished` set
      // finds the results complete.
      std::lock_guard lock(mutex);
      prepared = std::move(result);
      errors = std::move(errs);
      finished = true;
      changed.notify_all();
    });
  }
};

SceneManager::SceneManager(ObjectWorld& world, ComponentRegistry registry,
                           std::vector<BuildEntry> build_list, SceneManagerOptions options)
    : world_(world),
      registry_(std::make_shared<const ComponentRegistry>(std::move(registry))),
      build_list_(std::move(build_list)),
      options_(options),
      alive_(std::make_shared<int>(0)) {
  // The pump calls back into this object, so the destructor has to remove it from the world.
  pump_id_ = world_.add_pump([this] { pump(); });
}

SceneManager::~SceneManager() {
  world_.remove_pump(pump_id_);
  // Destroying the entries joins their loading threads.
}

// --- build list ------------------------------------------------------------------------------

int SceneManager::build_index_of(std::string_view name) const {
  // When two entries share a name, the earlier one is found.
  for (size_t i = 0; i < build_list_.size(); ++i)
    if (build_list_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::optional<SceneInfo> SceneManager::entry_info(int build_index) {
  // The sign is tested before the cast to an unsigned type. For a list of three scenes the message
  // gives the range as "0 to 2".
  if (build_index < 0 || static_cast<size_t>(build_index) >= build_list_.size()) {
    world_.log().error("no scene with build index " + std::to_string(build_index) +
                       " in the build list (" +
                       (build_list_.empty() ? std::string("it is empty")
                                            : "0 to " + std::to_string(build_list_.size() - 1)) +
                       ")");
    return std::nullopt;
  }
  return SceneInfo{build_list_[static_cast<size_t>(build_index)].name, build_index};
}

std::optional<SceneInfo> SceneManager::entry_info(std::string_view name) {
  const int index = build_index_of(name);
  if (index < 0) {
    world_.log().error("no scene named '" + std::string(name) + "' in the build list");
    return std::nullopt;
  }
  return SceneInfo{std::string(name), index};
}

// --- loads -----------------------------------------------------------------------------------

bool SceneManager::load(int build_index) {
  std::optional<SceneInfo> info = entry_info(build_index);
  return info && load_entry(*info, build_list_[static_cast<size_t>(info->build_index)].file);
}

bool SceneManager::load(std::string_view name) {
  std::optional<SceneInfo> info = entry_info(name);
  return info && load_entry(*info, build_list_[static_cast<size_t>(info->build_index)].file);
}

bool SceneManager::load_file(const std::filesystem::path& file) {
  // A listed file keeps its name and index.
  std::error_code ec;
  for (size_t i = 0; i < build_list_.size(); ++i) {
    // With the error code, a file that does not exist compares as not equivalent instead of
    // throwing; the load then goes on under the file's stem with index -1.
    if (std::filesystem::equivalent(build_list_[i].file, file, ec))
      return load_entry({build_list_[i].name, static_cast<int>(i)}, file);
  }
  return load_entry({file.stem().string(), -1}, file);
}

bool SceneManager::load_entry(const SceneInfo& info, const std::filesystem::path& file) {
  std::vector<ContentError> errors;
  // The whole preparation is done before anything is scheduled, so a rejected scene leaves the
  // running one, and any replacement already waiting, as they were.
  std::optional<PreparedScene> prepared = prepare_scene(file, *registry_, errors);
  if (!prepared) {
    world_.log().error(rejected_scene_message(info.name, errors));
    return false;
  }
  schedule({std::move(*prepared), info, nullptr});
  return true;
}

std::shared_ptr<SceneLoad> SceneManager::load_async(int build_index) {
  return begin_async(entry_info(build_index));
}

std::shared_ptr<SceneLoad> SceneManager::load_async(std::string_view name) {
  return begin_async(entry_info(name));
}

std::shared_ptr<SceneLoad> SceneManager::begin_async(std::optional<SceneInfo> info) {
  auto op = std::make_shared<SceneLoad>();
  if (!info) {
    // Callers get an operation even for an unknown scene: it is over from the start and marked as
    // failed.
    op->done_ = op->failed_ = true;
    return op;
  }
  op->scene_ = *info;
  AsyncEntry entry;
  entry.op = op;
  // advance() skips the entry while this is still the current frame, so the first progress shows
  // in a later frame wherever in the tick the load was requested.
  entry.begun_frame = world_.time().frame;
  const std::filesystem::path& file = build_list_[static_cast<size_t>(info->build_index)].file;
  // Exactly one of `worker` and `staged` is set, and advance() picks its path by that.
  if (options_.loading_thread && compat::threads_available) {
    entry.worker = std::make_unique<Worker>();
    entry.worker->start(registry_, file);
  } else {
    entry.staged = std::make_unique<ScenePreparation>(file, *registry_);
  }
  loads_.push_back(std::move(entry));
  return op;
}

// --- replacement -----------------------------------------------------------------------------

void SceneManager::schedule(Replacement replacement) {
  // The last load of a tick wins. The operation of the one it displaces is ended as failed, since
  // nothing would complete it later.
  if (pending_) {
    world_.log().warning("scene '" + pending_->info.name + "' was not activated: scene '" +
                         replacement.info.name + "' was loaded after it in the same tick");
    if (pending_->op) pending_->op->done_ = pending_->op->failed_ = true;
  }
  pending_.emplace(std::move(replacement));
  // Outside a tick the swap happens at once. Inside one it waits for the end, so code running in
  // the tick does not lose its scene midway.
  if (!world_.in_tick()) {
    replace_now();
    return;
  }
  // One queued task serves any number of loads in a tick, since it takes whatever is pending when
  // it runs.
  if (end_task_queued_) return;
  end_task_queued_ = true;
  // The weak pointer is tested before any member is touched, because the task can outlive the
  // manager whose `this` it holds.
  world_.at_end_of_tick([this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired()) return;  // the manager was replaced during the tick
    end_task_queued_ = false;
    replace_now();
  });
}

void SceneManager::replace_now() {
  if (!pending_) return;
  // Moved out before the world is changed, so `pending_` is already free should clearing or
  // building lead to another schedule().
  Replacement r = std::move(*pending_);
  pending_.reset();
  world_.clear_scene();
  // Set before building: the description carries the file's stem, while a build list entry may
  // name the scene differently.
  r.prepared.scene->name = r.info.name;
  build_scene(r.prepared, world_);
  active_ = r.info;
  ++activations_;
  // Null for synchronous loads. An operation is marked done only here, after the new scene is
  // built, or where its load fails.
  if (r.op) {
    r.op->progress_ = 1.0f;
    r.op->done_ = true;
  }
  world_.log().info("scene '" + active_.name + "' loaded" +
                    (active_.build_index >= 0
                         ? " (build index " + std::to_string(active_.build_index) + ")"
                         : std::string()));
}

// --- pump ------------------------------------------------------------------------------------

void SceneManager::pump() {
  std::erase_if(loads_, [this](AsyncEntry& e) { return advance(e); });
}

// Returns true when the entry is to leave the list, having either failed or been handed to
// schedule().
bool SceneManager::advance(AsyncEntry& e) {
  if (e.begun_frame == world_.time().frame) return false;
  SceneLoad& op = *e.op;
  // `over` stays set once the outcome has been taken. A held load comes back here on every pump,
  // and asking the worker or the stages again would read results already moved out.
  if (!e.over) {
    e.over = e.worker ? advance_thread(e) : advance_staged(e);
    op.progress_ = stage_progress(e.visible_stage);
    if (!e.over) return false;
    if (!e.prepared) {
      world_.log().error(rejected_scene_message(op.scene_.name, e.errors));
      op.done_ = op.failed_ = true;
      return true;
    }
  }
  op.progress_ = kPreparedProgress;
  // The entry stays in the list at 0.9 and is looked at again on the next pump, until activation
  // is allowed.
  if (!op.allow_scene_activation) return false;  // held, fully prepared
  schedule({std::move(*e.prepared), op.scene_, e.op});
  return true;
}

bool SceneManager::advance_thread(AsyncEntry& e) {
  Worker& w = *e.worker;
  std::unique_lock lock(w.mutex);
  if (options_.lockstep) {
    // Whether the thread is done is read only once it has nothing more to show, so the tick of
    // the outcome does not depend on how fast the thread ran.
    w.changed.wait(lock, [&] { return w.stage > e.visible_stage || w.finished; });
    // One stage is shown per call even if the thread is ahead: with stage 3 reached and 1 visible,
    // two calls show 2 and 3, and only the call after them waits for the outcome.
    if (w.stage > e.visible_stage) {
      ++e.visible_stage;
      return false;
    }
  } else {
    // Without lockstep nothing waits: the newest stage is shown, and stages passed between two
    // pumps are skipped.
    e.visible_stage = w.stage;
    if (!w.finished) return false;
  }
  e.prepared = std::move(w.prepared);
  e.errors = std::move(w.errors);
  return true;
}

bool SceneManager::advance_staged(AsyncEntry& e) {
  ScenePreparation& p = *e.staged;
  try {
    // Runs one stage on the game thread per call. An empty result means that no stage is left, and
    // the outcome is then collected.
    if (std::optional<PrepareStage> stage = p.step()) {
      e.visible_stage = static_cast<int>(*stage);
      return false;
    }
    e.prepared = p.take_result();
  } catch (const std::exception& ex) {
    // As on a loading thread: out of memory or the like is a content error of this scene.
    const std::filesystem::path& file =
        build_list_[static_cast<size_t>(e.op->scene_.build_index)].file;
    // The build_index is a valid position here, because begin_async() starts only scenes found in
    // the build list.
    p.errors().push_back(
        {file.string(), {}, std::string("cannot prepare the scene: ") + ex.what()});
    e.prepared.reset();
  }
  // `p` refers to the object that `staged` owns, so the errors must be moved out before the reset.
  e.errors = std::move(p.errors());
  e.staged.reset();
  return true;
}

// --- build list file -------------------------------------------------------------------------

std::vector<BuildEntry> read_build_list(const std::filesystem::path& content_dir,
                                        std::vector<ContentError>& errors) {
  // A missing or malformed build file gives an empty list, while a malformed entry is reported and
  // skipped and the others keep their order. Build indexes are positions in this result, so a
  // skipped entry shifts those after it.
  std::vector<BuildEntry> out;
  const std::filesystem::path file = content_dir / "build.json";
  std::optional<JsonNode> root = read_json_file(file, errors);
  if (!root) return out;
  const std::string label = file.string();
  auto error = [&](SourcePos pos, std::string message) {
    errors.push_back({label, pos, std::move(message)});
  };
  const JsonMember* scenes = root->type == JsonNode::Type::object ? root->find("scenes") : nullptr;
  if (!scenes || scenes->value.type != JsonNode::Type::array) {
    error(root->pos, "the build list holds {\"scenes\": [...]}");
    return out;
  }
  for (const JsonNode& item : scenes->value.items) {
    const JsonMember* name = item.type == JsonNode::Type::object ? item.find("name") : nullptr;
    const JsonMember* path = item.type == JsonNode::Type::object ? item.find("file") : nullptr;
    if (!name || !path || name->value.type != JsonNode::Type::text ||
        path->value.type != JsonNode::Type::text) {
      error(item.pos, "each scene of the build list is {\"name\": text, \"file\": text}");
      continue;
    }
    // The file is joined to the content folder, so entries are written relative to it; the two
    // positions keep where the name and the path were written.
    out.push_back(
        {name->value.text, content_dir / path->value.text, name->value.pos, path->value.pos});
  }
  return out;
}

}  // namespace sky
