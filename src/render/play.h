#pragma once
// `skylance play`: the game in a window. Each frame reads the window's events (mouse as finger
// 0, touch fingers as pointers 1, 2, ..., the keyboard as the named axes and "Fire1", Escape to
// pause), ticks the world once by the display's refresh period (the engine's physics steps run
// inside the tick), and draws the world and its interface, with the advert overlay when one
// plays. Closing the window prints the state hash and writes the recording, if asked for.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/platform/resolution.h"
#include "render/frame_painter.h"
#include "render/game_session.h"
#include "render/session_recorder.h"

namespace skylance_render {

class SdlAudio;
class WindowAdverts;

struct PlayOptions {
  GameOptions game;
  int width = 1280, height = 720;  // window pixels
  bool fullscreen = false;
  std::filesystem::path record;  // empty: nothing recorded
  double quit_after = 0.0;       // seconds of frames; 0: until the window is closed
};

class PlayWindow {
 public:
  // Null (with the reason in `err` and `status` set) when no window can be opened or the scene
  // cannot be loaded.
  static std::unique_ptr<PlayWindow> open(const PlayOptions& options, std::ostream& out,
                                          std::ostream& err, int& status);
  ~PlayWindow();
  PlayWindow(const PlayWindow&) = delete;
  PlayWindow& operator=(const PlayWindow&) = delete;

  // One frame. False once the window should close (closed, quit asked, or time up).
  bool step();
  // Prints the end line and writes the recording; the exit status.
  int close();

  sky::World& world() { return session_->world(); }
  SDL_Window* window() { return window_; }
  SDL_Renderer* renderer() { return renderer_; }
  int64_t frames() const { return frames_; }
  double frame_seconds() const { return frame_seconds_; }
  bool paused() const { return window_paused_; }
  // Window coordinates (pixels, y down) of a canvas point, to aim the mouse.
  glm::vec2 window_point(glm::vec2 canvas) const;
  const SessionRecorder& recorder() const { return recorder_; }

 private:
  PlayWindow() = default;
  void handle(const SDL_Event& e);
  void resized();
  void pointer(std::string_view action, int id, glm::vec2 canvas);
  // The player's input reaches the world from a pump in the next tick, where a replay's script
  // player puts the same input, and is recorded with that tick's start time.
  void send(std::function<void()> action);
  void apply_sent();
  double next_tick_time() const { return static_cast<double>(frames_) * frame_seconds_; }
  glm::vec2 canvas_of_window(glm::vec2 window) const;
  void keyboard();
  void escape();
  void apply_display();
  void draw();
  void draw_advert(glm::vec2 picture);
  SDL_FRect skip_rect(glm::vec2 picture) const;

  PlayOptions options_;
  std::ostream* out_ = nullptr;
  std::ostream* err_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<FramePainter> painter_;
  SdlAudio* audio_ = nullptr;  // owned by the world's services
  WindowAdverts* adverts_ = nullptr;
  SessionRecorder recorder_;
  double frame_seconds_ = 1.0 / 60.0;
  int64_t frames_ = 0;
  bool closing_ = false;
  bool window_paused_ = false;  // Escape in a scene without a pause menu
  bool mouse_down_ = false;
  std::map<SDL_FingerID, int> fingers_;  // touch finger → pointer id (1, 2, ...)
  std::map<std::string, float> axes_;    // last values sent, so only changes are recorded
  bool fire_ = false;
  std::vector<std::function<void()>> sent_;  // for the next tick's pump
  sky::Resolution applied_;
  uint64_t next_frame_at_ = 0;  // performance counter
};

int play(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace skylance_render
