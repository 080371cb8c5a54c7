// The autopilot, frame by frame: answer a question that is up, else fly — steer, fire, tap the
// abilities. Index:
//   fingers    — presses, drags and releases as a touch screen sends them
//   looking    — what is on screen and how it moves
//   flying     — the heading, the pad, the fire area, the ability buttons
//   questions  — the continue question

#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "app/fire_point.h"

#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnemyHP.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/HomingMissileEnemy.h"
#include "game/enemies/MainBossParts.h"
#include "game/flow/LevelComplete.h"
#include "game/pickups/Pickup.h"
#include "game/player/AbilityButtons.h"
#include "game/player/PlayerController2.h"
#include "game/player/PlayerHP.h"
#include "game/player/SimpleTouchPad.h"
#include "game/player/TouchAreaButton.h"

namespace skylance_app {

using namespace skylance;  // the game components the autopilot looks at

namespace {

// How far a drag goes from where the pad was pressed, screen pixels: any length gives the full
// heading, so this is only what a thumb would do.
constexpr float kDragPixels = 90.0f;
// Seconds between two taps of the tap finger.
constexpr double kTapSpacing = 0.4;
// The seconds ahead at which a shot's or body's path is judged, and the distance (units) at
// which it is dodged.
constexpr float kLookAhead = 0.6f;
constexpr float kDodgeRadius = 7.0f;
// An advert plays a few seconds; a question still up after this long gets the other answer.
constexpr double kAdvertPatience = 8.0;

glm::vec2 plane(glm::vec3 p) {
  return {p.x, p.z};
}

std::optional<glm::vec2> centre_of(const sky::Component& widget) {
  const std::optional<sky::UiRect> rect = sky::screen_rect_of(widget);
  if (!rect) return std::nullopt;
  return rect->centre();
}

// A widget a player could press now: shown and enabled.
bool shown(const sky::Component& c) {
  return c.is_active_and_enabled();
}

// The button on `panel` (or under it) whose click calls `operation`.
const sky::Button* button_calling(const sky::Object& panel, std::string_view operation) {
  std::vector<sky::Button*> buttons;
  panel.get_all_in_children<sky::Button>(buttons, false);
  for (const sky::Button* b : buttons)
    for (const sky::Binding& binding : b->on_click)
      if (binding.operation == operation && b->interactable) return b;
  return nullptr;
}

}  // namespace

Autopilot::Autopilot(sky::World& world, AutopilotOptions options)
    : world_(world), options_(options) {}

void Autopilot::before_tick() {
  unscaled_ += world_.time().unscaled_delta;
  sightings_.begin_look(world_);
  if (answer_continue_question()) return;
  // An end panel is up: nothing to fly for (the run's end rule decides what comes next).
  const bool ended = world_.find_component<LevelComplete>() != nullptr;
  if (ended) {
    release_flight();
  } else {
    fly();
    tap_ability_buttons();
  }
}

// --- fingers ---------------------------------------------------------------------------------

void Autopilot::press(int id, Finger& f, glm::vec2 at) {
  world_.pointer_down(id, at);
  f.down = true;
  f.at = at;
}

void Autopilot::move(int id, Finger& f, glm::vec2 to) {
  if (!f.down || to == f.at) return;
  world_.pointer_drag(id, to);
  f.at = to;
}

void Autopilot::lift(int id, Finger& f) {
  if (!f.down) return;
  world_.pointer_up(id, f.at);
  f.down = false;
}

void Autopilot::tap(glm::vec2 screen) {
  world_.pointer_down(kTapFinger, screen);
  world_.pointer_up(kTapFinger, screen);
  next_tap_ = unscaled_ + kTapSpacing;
}

void Autopilot::release_flight() {
  lift(kPadFinger, pad_);
  lift(kFireFinger, fire_);
}

// --- looking ---------------------------------------------------------------------------------

glm::vec3 Autopilot::velocity_of(const sky::Object& o, glm::vec3 now) {
  return sightings_.velocity_of(o, now, world_.time().delta);
}

// --- flying ----------------------------------------------------------------------------------

glm::vec2 Autopilot::heading(const sky::Object& ship) {
  const glm::vec2 at = plane(ship.position());
  glm::vec2 push{0.0f};

  // Keep clear of every shot and body, judged where it will be a moment from now. `now` is the
  // thing's position, read once a look: it is worked out through the thing's parents.
  auto dodge = [&](const sky::Object& o, glm::vec3 now, float weight) {
    const glm::vec2 ahead = plane(now + velocity_of(o, now) * kLookAhead);
    for (const glm::vec2 p : {plane(now), ahead}) {
      const glm::vec2 away = at - p;
      const float d = glm::length(away);
      if (d >= kDodgeRadius || d <= 1e-4f) continue;
      push += weight * (away / d) * (kDodgeRadius - d) / kDodgeRadius;
    }
  };
  auto dodge_at = [&](const sky::Object& o, float weight) { dodge(o, o.position(), weight); };
  for (const EnemyShot* s : world_.find_components<EnemyShot>()) dodge_at(s->object(), 2.0f);
  for (const HomingMissileEnemy* m : world_.find_components<HomingMissileEnemy>())
    dodge_at(m->object(), 2.0f);

  // Line up with the nearest enemy ahead, sideways only: the guns fire forward.
  float best = 1e9f;
  std::optional<glm::vec2> target;
  auto consider = [&](const sky::Object& o) {
    const glm::vec3 now = o.position();
    dodge(o, now, 1.0f);
    const glm::vec2 p = plane(now);
    if (p.y < at.y) return;
    const float d = glm::length(p - at);
    if (d < best) {
      best = d;
      target = p;
    }
  };
  for (const EnemyHP* e : world_.find_components<EnemyHP>()) consider(e->object());
  for (const Boss* b : world_.find_components<Boss>()) consider(b->object());
  for (const BossPart* p : world_.find_components<BossPart>()) consider(p->object());
  if (target) push.x += std::clamp((target->x - at.x) / 4.0f, -1.0f, 1.0f) * 0.8f;

  // Drops within reach are worth a detour.
  for (const Pickup* drop : world_.find_components<Pickup>()) {
    const glm::vec2 to = plane(drop->object().position()) - at;
    const float d = glm::length(to);
    if (d > 1e-4f && d < 15.0f) push += 0.6f * to / d * (1.0f - d / 15.0f);
  }

  // Stay off the edges of the play area.
  if (const auto* ship_controller = ship.get<PlayerController2>()) {
    const float margin = 2.0f;
    if (at.x < ship_controller->XMIN + margin) push.x += 1.0f;
    if (at.x > ship_controller->XMAX - margin) push.x -= 1.0f;
  }
  return glm::length(push) < 0.15f ? glm::vec2(0.0f) : glm::normalize(push);
}

void Autopilot::fly() {
  const sky::Object* ship = world_.find_with_tag("PlayerPointer");
  const SimpleTouchPad* pad = world_.find_component<SimpleTouchPad>();
  const TouchAreaButton* trigger = world_.find_component<TouchAreaButton>();
  if (!ship || !pad || !shown(*pad)) {
    release_flight();
    return;
  }
  if (const std::optional<glm::vec2> centre = centre_of(*pad)) {
    if (!pad_.down) press(kPadFinger, pad_, *centre);
    const glm::vec2 origin = pad->touched ? pad->origin : *centre;
    move(kPadFinger, pad_, origin + heading(*ship) * kDragPixels);
  }
  if (trigger && shown(*trigger)) {
    // The search for a free spot runs only when the finger is to go down: it reads every button.
    if (!fire_.down)
      if (const std::optional<glm::vec2> at = fire_point(world_)) press(kFireFinger, fire_, *at);
  } else {
    lift(kFireFinger, fire_);
  }
}

void Autopilot::tap_ability_buttons() {
  if (unscaled_ < next_tap_) return;
  // The ship shows an ability button only while its ability can be used: use it.
  for (const AbilityButtons* button : world_.find_components<AbilityButtons>()) {
    if (!shown(*button)) continue;
    if (const std::optional<glm::vec2> centre = centre_of(*button)) {
      tap(*centre);
      return;
    }
  }
}

// --- questions -------------------------------------------------------------------------------

bool Autopilot::answer_continue_question() {
  const PlayerHP* hull = world_.find_component<PlayerHP>();
  if (!hull || !hull->QuestionOpen()) return false;
  release_flight();
  if (unscaled_ < next_tap_) return true;
  const sky::Object& question = *hull->CountinueQuestion;
  // Watch the advert once; a question still up long after that (no advert came, or it was
  // skipped) is declined, as a player who gives up would.
  std::string_view answer;
  if (continue_answers_ == 0)
    answer = options_.accept_extra_life ? "ShowRewardedAd" : "ChoseDeath";
  else if (unscaled_ - question_since_ > kAdvertPatience)
    answer = "ChoseDeath";
  else
    return true;
  const sky::Button* b = button_calling(question, answer);
  if (!b) b = button_calling(question, "ChoseDeath");
  const std::optional<glm::vec2> centre = b ? centre_of(*b) : std::nullopt;
  if (!centre) return true;
  tap(*centre);
  ++continue_answers_;
  question_since_ = unscaled_;
  return true;
}

}  // namespace skylance_app
