/*
 * Walks one list of timed steps with two cursors. The caller raises the time limit with
 * play_until() before each tick, which applies due screen sizes at once; the pump registered by
 * the constructor then carries out the other due steps inside the tick. The first step that fails
 * is kept as a message and ends the pump's work for good.
 */
#include "engine/platform/script_player.h"

#include "engine/core/object_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace sky {

namespace {

// Steps are due at the frame whose start time reaches them; the margin absorbs the rounding of
// frame counts times a frame time such as 1/60.
constexpr double kDueMargin = 1e-9;

}  // namespace

ScriptPlayer::ScriptPlayer(ObjectWorld& world, Input& input, SimulatedAdService& adverts,
                           InputScript script, LoadScene load_scene)
    : world_(world),
      input_(input),
      adverts_(adverts),
      script_(std::move(script)),
      load_scene_(std::move(load_scene)) {
  pump_id_ = world_.add_pump([this] { pump(); });
  set_screens(0.0);
}

ScriptPlayer::~ScriptPlayer() {
  // The pump's callback captures this, so it must be gone before the player is; the world has to
  // outlive the player.
  world_.remove_pump(pump_id_);
}

void ScriptPlayer::play_until(double run_seconds) {
  until_ = run_seconds;
  set_screens(run_seconds);
}

// Moves its own cursor past steps of every kind, ahead of next_, so each screen step is applied
// once. When several are due together, the last one wins.
void ScriptPlayer::set_screens(double until) {
  for (; next_screen_ < script_.steps.size() &&
         script_.steps[next_screen_].time <= until + kDueMargin;
       ++next_screen_)
    if (script_.steps[next_screen_].action == ScriptAction::screen)
      world_.set_screen_size(script_.steps[next_screen_].size);
}

void ScriptPlayer::pump() {
  while (!failure_ && next_ < script_.steps.size() &&
         script_.steps[next_].time <= until_ + kDueMargin) {
    const ScriptStep& step = script_.steps[next_];
    if (std::optional<std::string> failed = play(step)) {
      // next_ stays on the failed step, so played() does not count it.
      failure_ = script_.file + ":" + std::to_string(step.line) + ": " + *failed;
      return;
    }
    ++next_;
  }
}

std::optional<std::string> ScriptPlayer::play(const ScriptStep& step) {
  // The canvas is as tall as the reference and scaled to the screen by its height.
  const glm::vec2 screen = step.position * canvas_scale(world_.screen_size());
  switch (step.action) {
    case ScriptAction::pointer_down:
      world_.pointer_down(step.pointer, screen);
      break;
    case ScriptAction::pointer_drag:
      world_.pointer_drag(step.pointer, screen);
      break;
    case ScriptAction::pointer_up:
      world_.pointer_up(step.pointer, screen);
      break;
    case ScriptAction::click: {
      // Drops one leading slash: "/Canvas/PlayButton" is looked up as "Canvas/PlayButton". The
      // view points into step.name, which outlives the lookup.
      const std::string_view path =
          step.name.starts_with('/') ? std::string_view(step.name).substr(1) : step.name;
      Object* object = world_.find(path);
      if (!object) return "click: no object at '" + step.name + "' in the running scene";
      Button* button = object->get<Button>();
      if (!button) return "click: the object at '" + step.name + "' has no Button";
      if (!button->click())
        return "click: the button at '" + step.name + "' is hidden, disabled or not interactable";
      break;
    }
    case ScriptAction::axis:
      input_.set_axis(step.name, step.value);
      break;
    case ScriptAction::button:
      input_.set_button(step.name, step.held);
      break;
    case ScriptAction::advert:
      adverts_.script_outcomes({step.outcome});
      break;
    case ScriptAction::load:
      // A player given no loader fails here just as a refused load does.
      if (!load_scene_ || !load_scene_(step.name))
        return "load: the scene '" + step.name + "' could not be loaded";
      ++loads_;
      break;
    // Nothing is left to do, but the step still passes through here so that next_ moves on and
    // played() counts it.
    case ScriptAction::screen:  // set before the tick
      break;
  }
  return std::nullopt;
}

}  // namespace sky
