#pragma once
// `skylance play`: the game in a window. The game runs on the runner's fixed step of 1/60 s,
// paced on the wall clock (host/frame_pacer.h): each displayed frame reads the window's events,
// takes the steps that the time since the last frame needs, and draws the world, its interface
// and the window's overlays (an advert, the window's pause, the frame counter F3 toggles) through
// the renderer into the window's OpenGL ES 3.0 context. Closing the window prints the state hash
// and the frame figures, and writes the recording, if asked for.

#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/platform/resolution.h"
#include "host/frame_clock.h"
#include "host/frame_pacer.h"
#include "host/game_session.h"
#include "host/session_recorder.h"

namespace skylance_host {
class WindowAdverts;
}
namespace skylance_render {
class FrameRenderer;
}

namespace skylance_desktop {

class GlWindow;
class SdlAudio;
class WindowInput;

struct PlayOptions {
  skylance_host::GameOptions game;
  int width = 1280, height = 720;  // window pixels
  bool fullscreen = false;
  std::filesystem::path record;  // empty: nothing recorded
  double quit_after = 0.0;       // run seconds (steps × 1/60 s); 0: until the window is closed
  // Wait for the display's refresh where it offers that; off, or where it offers none, the loop
  // waits for the next 1/60 s itself.
  bool vsync = true;
  bool counter = false;  // the frame counter shows from the start
};

class PlayWindow {
 public:
  // Null (with the reason in `err` and `status` set) when no window can be opened or the scene
  // cannot be loaded. `clock` paces the frames (null: the machine's steady clock); it must outlive
  // the window.
  static std::unique_ptr<PlayWindow> open(const PlayOptions& options, std::ostream& out,
                                          std::ostream& err, int& status,
                                          skylance_host::FrameClock* clock = nullptr);
  ~PlayWindow();
  PlayWindow(const PlayWindow&) = delete;
  PlayWindow& operator=(const PlayWindow&) = delete;

  // One displayed frame. False once the window should close (closed, quit asked, or time up).
  bool step();
  // Prints the end lines and writes the recording; the exit status.
  int close();

  sky::World& world() { return session_->world(); }
  GlWindow& gl() { return *window_; }
  int64_t frames() const { return session_->frames(); }  // steps taken
  const skylance_host::FrameFigures& figures() const { return pacer_->figures(); }
  bool paused() const;
  bool counter_shown() const { return counter_; }
  // Window coordinates (pixels, y down) of a canvas point, to aim the mouse.
  glm::vec2 window_point(glm::vec2 canvas) const;
  const skylance_host::SessionRecorder& recorder() const { return recorder_; }
  // Draws the frame the window shows now again, without a step, and reads it back (RGBA, rows
  // from the top).
  std::vector<uint8_t> read_frame();

 private:
  PlayWindow() = default;
  bool time_up() const;
  void resized();
  void apply_display();
  void draw();

  PlayOptions options_;
  std::ostream* out_ = nullptr;
  std::ostream* err_ = nullptr;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<skylance_host::GameSession> session_;
  std::unique_ptr<skylance_render::FrameRenderer> renderer_;
  std::unique_ptr<WindowInput> input_;
  std::unique_ptr<skylance_host::SteadyClock> own_clock_;
  std::unique_ptr<skylance_host::FramePacer> pacer_;
  SdlAudio* audio_ = nullptr;  // owned by the world's services
  skylance_host::WindowAdverts* adverts_ = nullptr;
  skylance_host::SessionRecorder recorder_;
  bool swap_waits_ = false;  // the display's refresh paces the loop
  bool closing_ = false;
  bool counter_ = false;
  // Ticks after a scene's start in which the display's resolution is the scene's own, not a
  // pick.
  static constexpr int kSettlingTicks = 2;
  int activations_seen_ = -1;
  int settling_ticks_ = 0;
  size_t display_calls_seen_ = 0;
};

int play(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace skylance_desktop
