/*
 * Turns host events into queued calls on the world and matching recorder entries. Mouse, touch and
 * key-finger events meet in pointer(), which holds back presses under an advert or a pause; axes,
 * the fire button and Escape in a scene with a pause menu queue through send() as well.
 * apply_sent() later runs the queue in the order it was filled. send() also stamps the recorder's
 * clock, so it has to come before the recorder call that belongs to it.
 */
#include "host/player_input.h"

#include <algorithm>

#include "engine/core/binding.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "game/flow/pausemenu.h"
#include "host/frame_pacer.h"
#include "host/game_session.h"
#include "host/session_recorder.h"
#include "host/window_adverts.h"

namespace skylance_host {

namespace {

constexpr int kMouse = 0;  // the mouse is finger 0; touch fingers count from 1

bool declared(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

PlayerInput::PlayerInput(GameSession& session, WindowAdverts& adverts, SessionRecorder& recorder,
                         SkipTest on_skip)
    : session_(session), adverts_(adverts), recorder_(recorder), on_skip_(std::move(on_skip)) {}

void PlayerInput::pointer(std::string_view action, int id, glm::vec2 canvas) {
  // Drags and releases still reach the game under a cover, so a finger that pressed before the
  // cover came up is let go.
  const bool press = action == "pointer_down";
  if (press && adverts_.showing()) {
    if (on_skip_ && on_skip_(canvas)) adverts_.skip();
    return;
  }
  // Only presses stop here: a finger already down when the pause began can still move and lift.
  if (press && paused_) return;
  sky::World* w = &session_.world();
  if (action == "pointer_down")
    send([w, id, canvas] { w->pointer_down(id, canvas); });
  else if (action == "pointer_drag")
    send([w, id, canvas] { w->pointer_drag(id, canvas); });
  else
    send([w, id, canvas] { w->pointer_up(id, canvas); });
  recorder_.pointer(action, id, canvas);
}

// The stamp is the start of the tick about to run: after 120 ticked frames it is 120 × kStep.
// Actions queued between two ticks therefore share one time and keep their order.
void PlayerInput::send(std::function<void()> action) {
  recorder_.set_time(static_cast<double>(session_.frames()) * FramePacer::kStep);
  sent_.push_back(std::move(action));
}

void PlayerInput::apply_sent() {
  // The list is moved out before anything runs, so an action that calls send() adds to an empty
  // sent_ for the next pump instead of growing the vector being walked.
  std::vector<std::function<void()>> due = std::move(sent_);
  sent_.clear();
  for (const auto& action : due) action();
}

void PlayerInput::set_screen(glm::vec2 screen) {
  session_.world().set_screen_size(screen);
  // The size change does not pass through send(), so the recorder's time has to be set here;
  // otherwise the entry would carry the time of the last action sent.
  recorder_.set_time(static_cast<double>(session_.frames()) * FramePacer::kStep);
  recorder_.screen(screen);
}

void PlayerInput::mouse_down(glm::vec2 canvas) {
  mouse_down_ = true;
  pointer("pointer_down", kMouse, canvas);
}

void PlayerInput::mouse_drag(glm::vec2 canvas) {
  if (mouse_down_) pointer("pointer_drag", kMouse, canvas);
}

void PlayerInput::mouse_up(glm::vec2 canvas) {
  if (!mouse_down_) return;
  mouse_down_ = false;
  pointer("pointer_up", kMouse, canvas);
}

void PlayerInput::finger_down(int64_t finger, glm::vec2 canvas) {
  if (fingers_.contains(finger)) return;  // a second press of one finger: the device's slip
  // The lowest free identifier from 1 up, as a touch screen numbers its fingers.
  int id = 1;
  // The map is ordered by device finger, not by id, so each candidate needs a full pass: with ids
  // 1 and 3 in use, 1 is taken, 2 is not, and the new finger gets 2.
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& [key, used] : fingers_) taken = taken || used == id;
    if (taken) ++id;
  }
  fingers_[finger] = id;
  pointer("pointer_down", id, canvas);
}

void PlayerInput::finger_drag(int64_t finger, glm::vec2 canvas) {
  if (auto it = fingers_.find(finger); it != fingers_.end())
    pointer("pointer_drag", it->second, canvas);
}

void PlayerInput::finger_up(int64_t finger, glm::vec2 canvas) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) {
    // Copied first because the erase invalidates `it`; once erased, the id is free for the next
    // finger.
    const int id = it->second;
    fingers_.erase(it);
    pointer("pointer_up", id, canvas);
  }
}

void PlayerInput::keyboard(const KeysHeld& keys) {
  // Held keys as fingers on the pad and the fire area. A paused host or an advert lifts them.
  HeldKeys held;
  // When input is not taken, `held` stays empty, so update() answers with a release for each key
  // finger still down, and pointer() lets releases through.
  const bool taking = !paused_ && !adverts_.showing();
  if (taking) {
    held.steer = {keys.horizontal, keys.vertical};
    held.fire = keys.fire;
  }
  using Kind = FingerAction::Kind;
  for (const FingerAction& a : key_fingers_.update(session_.world(), held)) {
    const char* action = a.kind == Kind::down   ? "pointer_down"
                         : a.kind == Kind::drag ? "pointer_drag"
                                                : "pointer_up";
    pointer(action, a.id, a.at);
  }
  // axes_ and fire_ keep the last values sent while input is not taken; the next frame that takes
  // it compares against those and sends what differs.
  if (!taking) return;

  sky::Input& input = session_.services().input;
  const sky::InputSettings& names = session_.services().settings.input;
  const std::pair<const char*, float> axes[] = {{"Horizontal", keys.horizontal},
                                                {"Vertical", keys.vertical}};
  for (const auto& [name, value] : axes) {
    if (!declared(names.axes, name)) continue;
    // An axis counts as 0 until it is first sent, so a key never touched produces no entry.
    auto [it, fresh] = axes_.try_emplace(name, 0.0f);
    if (it->second == value) continue;
    it->second = value;
    send([&input, name = name, value = value] { input.set_axis(name, value); });
    recorder_.axis(name, value);
  }
  if (keys.fire != fire_ && declared(names.buttons, "Fire1")) {
    fire_ = keys.fire;
    send([&input, fire = keys.fire] { input.set_button("Fire1", fire); });
    recorder_.button("Fire1", keys.fire);
  }
}

void PlayerInput::escape() {
  sky::World& world = session_.world();
  auto* menu = world.find_component<skylance::pausemenu>();
  if (!menu) {
    // A scene without a pause menu (the main menu, a test scene): the host stops ticking.
    paused_ = !paused_;
    // Nothing is queued or recorded on this path; the next keyboard() call sees paused_ and lifts
    // the key fingers.
    return;
  }
  const char* operation = skylance::pausemenu::GameIsPaused ? "Resume" : "Paused";
  // Through the scene's own pause button when it has one, so the recording can replay it.
  for (sky::Button* b : world.find_components<sky::Button>())
    for (const sky::Binding& binding : b->on_click)
      if (binding.component == "pausemenu" && binding.operation == operation && b->interactable &&
          b->object().active() && b->enabled) {
        // The click runs in a later pump, so the button is looked up again through its reference
        // and skipped if that gives null.
        send([ref = b->ref_as<sky::Button>()] {
          if (sky::Button* button = ref.get()) button->click();
        });
        recorder_.click("/" + b->object().path());
        return;
      }
  // Read at the key press and captured by value, so the queued call matches `operation` and the
  // note even if the flag changes before the pump.
  const bool paused = skylance::pausemenu::GameIsPaused;
  send([ref = menu->ref_as<skylance::pausemenu>(), paused] {
    if (skylance::pausemenu* m = ref.get()) paused ? m->Resume() : m->Paused();
  });
  recorder_.note(std::string("Escape called pausemenu.") + operation +
                 "() directly: the scene has no button for it, so a replay does not pause");
}

}  // namespace skylance_host
