#pragma once
// A world set up and driven as `skylance run` sets one up and drives it: the seed, the save file
// (a fresh one gets the equipped ship's keys before a mission), the content's settings and build
// list, the headless services, every engine and game component, the first scene by build index,
// name or file, scripted input played from a world pump, and the autopilot on a mission run
// without input. Every host shares it: the snapshot ticks it as run does; the window puts its own
// sound and adverts in at the moment the headless ones are made, and feeds the player's input from
// a pump of its own where run's script player has its pump, so a recorded session replays tick for
// tick.

#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "engine/platform/headless_services.h"
#include "engine/world/world.h"

namespace sky {
class Log;
class PrefStore;
class ScriptPlayer;
}  // namespace sky
namespace skylance_app {
class Autopilot;
}

namespace skylance_host {

struct GameOptions {
  std::filesystem::path content_dir;  // holds build.json and settings.json
  std::string scene;                  // build index, name or scene file; empty: build index 0
  uint64_t seed = 1;
  std::filesystem::path save;   // empty: a store in memory
  std::filesystem::path input;  // scripted input; empty: none
  bool autopilot = false;       // fly with the autopilot (a mission without input always does)
  // The world's screen, in canvas units (1080 tall): what the headless runner uses is 1920×1080.
  glm::vec2 screen{1920.0f, 1080.0f};
};

// What the window puts in place of the headless parts.
struct SessionHooks {
  // Called right after the headless services are made, to replace some of them. The members of
  // services() that were replaced are gone: the caller keeps its own references instead.
  std::function<void(sky::World&, sky::HeadlessServices&)> install_services;
  // A world pump for the player's input, added where run adds its script player's. A session
  // with a pump is played by a person: the autopilot flies only when the options ask for it.
  std::function<void()> input_pump;
  // The host's own save store (a page's, in the browser), in place of the options' save file.
  std::function<std::unique_ptr<sky::PrefStore>(sky::Log&)> open_store;
};

// Exit statuses, as `skylance run` has them.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kBadArgument = 2;

class GameSession {
 public:
  // Null (with the reason written to `err` and `status` set) when the build list, the save file,
  // the input file or the first scene is refused. Every warning and error of the log goes to
  // `err` as it is written.
  static std::unique_ptr<GameSession> open(const GameOptions& options, std::ostream& err,
                                           int& status, const char* command,
                                           SessionHooks hooks = {});
  ~GameSession();

  // One tick of `frame_seconds`, with the script's steps and the autopilot's fingers due.
  void tick(double frame_seconds);
  // A scripted step that could not be carried out: "file:line: what".
  const std::optional<std::string>* input_failure() const;
  int64_t frames() const { return frames_; }

  sky::World& world() { return *world_; }
  sky::HeadlessServices& services() { return *services_; }
  // The hash `skylance run` reports at its end.
  uint64_t state_hash();

 private:
  GameSession() = default;

  std::unique_ptr<sky::World> world_;
  std::unique_ptr<sky::HeadlessServices> services_;
  std::unique_ptr<sky::ScriptPlayer> player_;
  std::unique_ptr<skylance_app::Autopilot> pilot_;
  int input_pump_ = 0;
  int64_t frames_ = 0;
};

}  // namespace skylance_host
