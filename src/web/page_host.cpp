/*
 * Builds the page's game piece by piece in open(), then runs it one animation frame at a time
 * through frame(). Opening the session calls back into the host to install the audio and advert
 * services, and the host keeps plain pointers to them that hold only while the session lives. A
 * frame fits the canvas, samples the keys, ticks the session as often as the pacer asks, raises
 * notices and ends in draw(), which lays the covers over the world. The remaining methods answer
 * the page's script from the state those frames left behind.
 */
#include "web/page_host.h"

#include <cstdio>
#include <stdexcept>

#include "app/run_hash.h"
#include "engine/content/scene_manager.h"
#include "engine/services/service_registry.h"
#include "engine/store/pref_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "host/window_adverts.h"
#include "render/frame_renderer.h"
#include "render/gl.h"
#include "render/overlays.h"
#include "web/browser_clock.h"
#include "web/page_input.h"
#include "web/web_audio.h"
#include "web/webgl_canvas.h"

namespace skylance_web {

using skylance_host::FramePacer;
using skylance_host::kFailed;
using skylance_host::kOk;

namespace {

constexpr const char* kCanvas = "#canvas";
// Wall seconds a notice (a save failure) stays on screen.
constexpr double kBannerSeconds = 10.0;

// What the player reads when the save cannot be written; the log's line (in the console) says
// why.
constexpr const char* kNotSaved =
    "Progress cannot be saved in this browser (private mode, or its storage is full): "
    "the game goes on";

}  // namespace

std::unique_ptr<PageHost> PageHost::open(const PageOptions& o, std::ostream& err, int& status) {
  auto h = std::unique_ptr<PageHost>(new PageHost());
  h->options_ = o;
  // Preset for the canvas failure just below; kOk is written only once every part stands. An early
  // return drops h, and its destructor takes down whatever was built so far.
  status = kFailed;
  std::string error;
  h->canvas_ = WebGlCanvas::open(kCanvas, error);
  if (!h->canvas_) {
    err << "skylance page: " << error << "\n";
    return nullptr;
  }
  // The canvas comes before the session because its pixel size decides the screen the first scene
  // is laid out on.
  h->picture_ = h->canvas_->picture();
  skylance_host::GameOptions game = o.game;
  game.screen =
      sky::canvas_size({static_cast<float>(h->picture_.x), static_cast<float>(h->picture_.y)});

  // The hooks outlive this function, so they hold the host's address and not h: returning h hands
  // over ownership, but the host itself stays where it is.
  PageHost* self = h.get();
  skylance_host::SessionHooks hooks;
  hooks.install_services = [self](sky::World& world, sky::HeadlessServices& services) {
    self->audio_ = &world.services().provide<sky::AudioService>(
        std::make_unique<WebAudio>(world.log(), services.settings.audio));
    self->adverts_ = &world.services().provide<sky::AdService>(
        std::make_unique<skylance_host::WindowAdverts>(world, services.settings.adverts));
  };
  // input_ is filled in only after the session has opened, so the pump must not run before then.
  hooks.input_pump = [self] { self->input_->player().apply_sent(); };
  hooks.open_store = [self](sky::Log& log) {
    return sky::PrefStore::open_browser(self->options_.profile, log);
  };
  h->session_ = skylance_host::GameSession::open(game, err, status, "page", std::move(hooks));
  if (!h->session_) return nullptr;
  try {
    h->renderer_ = std::make_unique<skylance_render::FrameRenderer>();
  } catch (const std::runtime_error& e) {
    // The status was handed to the session's open as well, so the failure is set again here.
    err << "skylance page: " << e.what() << "\n";
    status = kFailed;
    return nullptr;
  }
  // Needs the open session: install_services has set adverts_ by now, and PageInput keeps
  // references to the session and the canvas.
  h->input_ =
      std::make_unique<PageInput>(*h->session_, *h->adverts_, h->recorder_, *h->canvas_, kCanvas);
  h->input_->player().set_screen(game.screen);  // a phone's screen is rarely 16:9
  h->clock_ = std::make_unique<BrowserClock>();
  // The pacer works on the clock it is given here; clock_ is declared before pacer_ and is
  // therefore destroyed after it.
  h->pacer_ = std::make_unique<FramePacer>(*h->clock_);
  status = kOk;
  return h;
}

// Also runs when open() gives up halfway; resetting a part that was never made does nothing.
PageHost::~PageHost() {
  renderer_.reset();  // its GL objects go while the context lives
  // The input refers to the session and the canvas and takes its browser callbacks off as it goes,
  // so it must go before both.
  input_.reset();
  session_.reset();  // the audio context closes with the world's services
  canvas_.reset();
}

// The count is tested before a step is taken, so a stop_at of 0 lets no step run at all.
bool PageHost::stopped() const {
  return options_.stop_at >= 0 && session_->frames() >= options_.stop_at;
}

// There is one notice at a time: a new text replaces the old one and starts its own ten seconds,
// so one raised at second 42 shows until second 52. Before the clock exists, the time counts as 0.
void PageHost::show_notice(std::string text) {
  banner_ = std::move(text);
  banner_until_ = (clock_ ? clock_->now() : 0.0) + kBannerSeconds;
}

void PageHost::frame() {
  // A resize or a turned phone: the world lays out on the new screen before the next step.
  if (const glm::ivec2 p = canvas_->fit(); p != picture_) {
    picture_ = p;
    input_->player().set_screen(
        sky::canvas_size({static_cast<float>(p.x), static_cast<float>(p.y)}));
  }
  if (input_->take_counter_toggle()) counter_ = !counter_;
  const int steps = pacer_->begin_frame();
  // Set before keyboard(), which then sends nothing on a stopped page.
  input_->set_stopped(stopped());
  input_->keyboard();
  // A paused page lets the time go by: the steps are dropped, not saved for later.
  for (int i = 0; i < steps && !input_->player().paused() && !stopped(); ++i) {
    // Game time comes from the frames stepped, not the wall clock: at frame 90 it is 90 / 60 = 1.5
    // s, and it stands still while the page is paused.
    adverts_->set_run_seconds(static_cast<double>(session_->frames()) * FramePacer::kStep);
    session_->tick(FramePacer::kStep);
  }
  // The steps above may have reached the stop frame, and browser events arriving before the next
  // frame must already be dropped.
  input_->set_stopped(stopped());
  // The store reports once each time its progress stops being kept; so does the page.
  if (const int failures = save_warnings(); failures > save_warnings_shown_) {
    save_warnings_shown_ = failures;
    show_notice(kNotSaved);
  }
  // The menu's Quit closes a window; a page can only say how to leave.
  if (!quit_told_ && session_->services().display.quit_requested()) {
    // Without this latch, a request that stays set would renew the notice on every frame.
    quit_told_ = true;
    show_notice("To leave the game, close this page");
  }
  // Called once a frame even when no step ran, as on a paused page.
  audio_->idle(pacer_->figures().last);
  draw();
}

void PageHost::draw() {
  // Framebuffer 0 is the canvas itself, whatever was bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  skylance_render::Covers covers;
  if (adverts_->showing())
    covers.advert = {adverts_->seconds_left(), adverts_->skipping(), adverts_->can_skip()};
  covers.paused = input_->player().paused();
  // The text is not cleared when its time is up; the comparison alone hides it. banner_until_
  // starts at 0, so nothing shows before the first notice.
  if (clock_->now() < banner_until_) covers.notice = banner_;
  const skylance_host::FrameFigures& f = pacer_->figures();
  if (counter_) covers.counter = skylance_render::FrameCounter{f.recent_fps, f.last};
  skylance_render::draw_covered_frame(*renderer_, session_->world(), picture_, covers);
}

int PageHost::save_warnings() const {
  return session_->world().store().save_failures_reported();
}

std::string PageHost::state_hash() {
  return skylance_app::hash_text(session_->state_hash());
}

std::string PageHost::scene() const {
  return session_->world().scenes().active_scene_name();
}

std::string PageHost::recording() {
  // The adverts are added to a copy, so asking twice does not put them in twice and the live
  // recorder goes on untouched.
  skylance_host::SessionRecorder r = recorder_;
  skylance_host::record_adverts(*adverts_, r);
  const std::string first = options_.game.scene.empty() ? "0" : options_.game.scene;
  return r.text(
      {first, options_.game.seed, FramePacer::kStep, session_->frames(), state_hash(), "the page"},
      "recording.jsonl");
}

std::string PageHost::widget_rect(std::string_view path) const {
  // One leading slash is optional: "/Menu/Play" and "Menu/Play" find the same object.
  if (path.starts_with('/')) path.remove_prefix(1);
  const sky::World& world = session_->world();
  const sky::Object* object = world.find(path);
  const sky::RectTransform* rect = object ? object->get<sky::RectTransform>() : nullptr;
  // A null rect covers a missing object too, so object can be followed after the first test.
  if (!rect || !object->active()) return "null";
  const sky::UiRect r = rect->screen_rect();
  const glm::vec2 screen = world.screen_size();
  const glm::vec2 css = canvas_->css_size();
  char json[160];
  // Canvas units have y up and CSS pixels y down, so the top edge comes from max.y. On a 1600 x
  // 900 screen shown at 800 x 450 CSS pixels, a widget from (400, 675) to (800, 810) gives x 200,
  // y (1 - 0.9) * 450 = 45, width 200 and height 67.5.
  std::snprintf(json, sizeof json, R"({"x":%.3f,"y":%.3f,"width":%.3f,"height":%.3f})",
                r.min.x / screen.x * css.x, (1.0f - r.max.y / screen.y) * css.y,
                r.size().x / screen.x * css.x, r.size().y / screen.y * css.y);
  return json;
}

}  // namespace skylance_web
