#pragma once
// Loading a scene from content: prepare (read, parse, make every component from the registry
// and fill it, resolve references, check needs and bindings) and then build (create it all in
// a world). Preparing touches no world, so it may run on a loading thread; building runs on the
// game thread. A scene with any error is rejected whole, with every error.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/scene_description.h"

namespace sky {

class ComponentRegistry;
class ObjectWorld;

// A scene that passed every check and whose components are made and filled: ready to build.
struct PreparedScene {
  struct RefFixup {
    RefBase* ref;
    const ObjectDesc* object;
    const ComponentDesc* component;  // null for an object reference
  };
  std::unique_ptr<SceneDescription> scene;
  std::vector<RefFixup> refs;

  const std::string& name() const { return scene->name; }
};

// The steps of preparing, reported as they finish: read (files read and parsed), filled
// (components made and filled), checked (references resolved, ready).
enum class PrepareStage { read = 1, filled = 2, checked = 3 };
inline constexpr int kPrepareStages = 3;
using PrepareProgress = std::function<void(PrepareStage)>;

// A preparation run one stage at a time: step() does the work of the next stage and names the
// stage it finished, or gives nothing once the preparation is over (done, or stopped by errors).
// A scene whose reading had errors is still checked whole, so that one run lists everything, but
// names no stage: its first step runs to the end. A scene load without a loading thread runs one
// step a tick; prepare_scene runs them all. Touches no world, like prepare_scene.
class ScenePreparation {
 public:
  // Reads the scene's description, adding its problems to the errors; null when it cannot.
  using Reader = std::function<std::unique_ptr<SceneDescription>(std::vector<ContentError>&)>;
  ScenePreparation(Reader read, const ComponentRegistry& registry);
  // The scene in `file`, as prepare_scene reads it.
  ScenePreparation(const std::filesystem::path& file, const ComponentRegistry& registry);
  ~ScenePreparation();
  ScenePreparation(const ScenePreparation&) = delete;
  ScenePreparation& operator=(const ScenePreparation&) = delete;

  std::optional<PrepareStage> step();
  // Once step() has given nothing: the prepared scene, or nothing when errors() are not empty.
  std::optional<PreparedScene> take_result();
  // Every problem found so far, sorted once the preparation is over.
  std::vector<ContentError>& errors();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
};

// Adds every problem to `errors` and returns nothing when there is one.
std::optional<PreparedScene> prepare_scene(const std::filesystem::path& file,
                                           const ComponentRegistry& registry,
                                           std::vector<ContentError>& errors,
                                           const PrepareProgress& progress = {});
// A scene given as text: `label` names it in messages (and gives the scene's name, its stem);
// includes are found relative to `base_dir`.
std::optional<PreparedScene> prepare_scene_text(std::string_view text, const std::string& label,
                                                const std::filesystem::path& base_dir,
                                                const ComponentRegistry& registry,
                                                std::vector<ContentError>& errors);

// Creates the prepared scene in the world, next to whatever is there: templates, then objects
// with placements and components, then references, all inside one build so that creation hooks
// run once every field is set. Consumes the components; build a prepared scene once.
void build_scene(PreparedScene& prepared, ObjectWorld& world);

// prepare_scene and build_scene. On errors nothing is built, every error is written to the
// world's log as one error entry, and false is returned.
bool load_scene(ObjectWorld& world, const ComponentRegistry& registry,
                const std::filesystem::path& file);

// "scene 'X' not loaded, 2 errors:\n<error>\n<error>": the log entry of a rejected scene.
std::string rejected_scene_message(std::string_view scene, const std::vector<ContentError>& errors);

}  // namespace sky
