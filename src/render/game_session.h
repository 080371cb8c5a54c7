#pragma once
// A world set up as `skylance run` sets one up: the seed, the save file, the content's settings
// and build list, the headless services, every engine and game component, and the first scene
// by build index, name or file. The window and the snapshot both start from it; the window then
// puts its own audio, adverts and display in place of the headless ones.

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/headless_services.h"

namespace skylance_render {

struct GameOptions {
  std::filesystem::path content_dir;  // holds build.json and settings.json
  std::string scene;                  // build index, name or scene file; empty: build index 0
  uint64_t seed = 1;
  std::filesystem::path save;  // empty: a store in memory
  // The world's screen, in canvas units (1080 tall): what the headless runner uses is 1920×1080.
  glm::vec2 screen{1920.0f, 1080.0f};
};

// Exit statuses, as `skylance run` has them.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kBadArgument = 2;

class GameSession {
 public:
  // Null (with the reason written to `err` and `status` set) when the build list is broken or the
  // first scene names nothing or cannot be loaded. Every warning and error of the log goes to
  // `err` as it is written.
  static std::unique_ptr<GameSession> open(const GameOptions& options, std::ostream& err,
                                           int& status, const char* command);

  sky::World& world() { return *world_; }
  sky::HeadlessServices& services() { return *services_; }
  const GameOptions& options() const { return options_; }

 private:
  GameOptions options_;
  std::unique_ptr<sky::World> world_;
  std::unique_ptr<sky::HeadlessServices> services_;
};

}  // namespace skylance_render
