#pragma once
// Records a session's input (a window's or a page's) as a scripted-input file that
// `skylance run --input` replays:
// one JSON action a line, timed in run seconds (frames ticked × frame time) at the start of the
// tick that first sees it, pointer positions in canvas units. The seed, the scene, the frame time
// and the command that replays it head the file as comments.

#include <filesystem>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/ad_service.h"

namespace skylance_host {

class SessionRecorder {
 public:
  // Run seconds of the tick about to run; later records carry this time.
  void set_time(double run_seconds) { now_ = run_seconds; }

  void pointer(std::string_view action, int id, glm::vec2 canvas);  // "pointer_down", ...
  void axis(std::string_view name, float value);
  void button(std::string_view name, bool held);
  void click(const std::string& path);
  // The world's screen took a new size (canvas units); recorded only when it is not the one the
  // recording stands at (it starts at the runner's 1920×1080).
  void screen(glm::vec2 size);
  // An advert outcome, at the start of the tick that showed the advert (it may lie in the past).
  void advert(double run_seconds, sky::AdResult outcome);
  void note(std::string text);  // a comment line in the file, at the current time

  struct Header {
    std::string scene;
    uint64_t seed = 1;
    double frame_time = 1.0 / 60.0;
    int64_t frames = 0;
    std::string state_hash;
    std::string recorded_by = "skylance play";  // the host, for the header
  };
  // The file's text: the header, with `input` as the file's name in the replay command, then
  // every action in time order (actions of one time in the order they happened).
  std::string text(const Header& header, std::string_view input) const;
  // Writes text() to `file`. False with the reason in `error` when it cannot be written.
  bool write(const std::filesystem::path& file, const Header& header, std::string& error) const;

  size_t size() const { return entries_.size(); }
  // The lines of actions, without the header, for tests.
  std::vector<std::string> lines() const;

 private:
  struct Entry {
    double time;
    bool first;  // goes before the other actions of its time (an advert's outcome)
    size_t order;
    std::string line;
  };
  void add(double time, nlohmann::ordered_json action, bool first = false);
  double now_ = 0.0;
  glm::vec2 screen_{1920.0f, 1080.0f};
  std::vector<Entry> entries_;
};

}  // namespace skylance_host
