#pragma once
// The game in a web page: the session set up as `skylance run` sets one up, on the content packed
// at /content, driven once a browser animation frame by the window's frame pacer (the runner's
// fixed step of 1/60 s on the wall clock), with the player's touch, mouse and keys, Web Audio, the
// window's adverts, a save kept in the browser, and the renderer drawing into the page's WebGL 2
// canvas. It also answers what the page's tests ask (the page test contract in docs/web.md):
// frames, the state hash, the scene, the recording, the save failures, where a widget is drawn.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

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

namespace skylance_web {

class PageInput;
class WebAudio;
class WebGlCanvas;

struct PageOptions {
  skylance_host::GameOptions game;  // scene, seed; content at /content
  std::string profile = "default";  // the browser save's name
  int64_t stop_at = -1;             // the game takes no step past this frame; < 0: never
};

class PageHost {
 public:
  // Null, with the reason in `err` and `status` set, when the browser offers no WebGL 2, the
  // options are refused or the first scene cannot be loaded.
  static std::unique_ptr<PageHost> open(const PageOptions& options, std::ostream& err, int& status);
  ~PageHost();
  PageHost(const PageHost&) = delete;
  PageHost& operator=(const PageHost&) = delete;

  // One animation frame: the canvas fitted to the page, the keys, the steps the time needs, the
  // picture.
  void frame();

  // What the page's tests read.
  int64_t frames() const { return session_->frames(); }
  std::string state_hash();
  std::string scene() const;
  // The session's input as a scripted-input file's text, with the adverts played so far.
  std::string recording();
  int save_warnings() const;
  bool drawn() const { return pacer_->figures().frames > 0; }
  // {"x","y","width","height"} in CSS pixels from the canvas's top-left corner, y down, of the
  // widget at a scene path; "null" when none is shown there.
  std::string widget_rect(std::string_view path) const;
  // Keeps a text for the page's script, which copies it before the next one comes.
  const char* reply(std::string text) {
    reply_ = std::move(text);
    return reply_.c_str();
  }

 private:
  PageHost() = default;
  bool stopped() const;
  void show_notice(std::string text);
  void draw();

  PageOptions options_;
  std::unique_ptr<WebGlCanvas> canvas_;
  std::unique_ptr<skylance_host::GameSession> session_;
  std::unique_ptr<skylance_render::FrameRenderer> renderer_;
  std::unique_ptr<PageInput> input_;
  std::unique_ptr<skylance_host::FrameClock> clock_;
  std::unique_ptr<skylance_host::FramePacer> pacer_;
  skylance_host::SessionRecorder recorder_;
  WebAudio* audio_ = nullptr;  // owned by the world's services
  skylance_host::WindowAdverts* adverts_ = nullptr;
  glm::ivec2 picture_{0};
  bool counter_ = false;
  int save_warnings_shown_ = 0;
  bool quit_told_ = false;
  std::string banner_;         // the last notice (a save failure), shown for a while
  double banner_until_ = 0.0;  // wall seconds of the page's clock
  std::string reply_;
};

}  // namespace skylance_web
