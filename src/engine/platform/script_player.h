#pragma once
// Plays a checked input script into a world during its ticks, from a world pump: after the tick's
// pointer events and before its frame hooks, where a finger's click on a button happens too, so a
// button that loads a scene is replaced at the end of the tick, never in the middle of its click.
// Pointer events go to the world's pointer queue (they reach widgets in the next tick, as a
// finger's do), clicks call Button::click(), axis and button values go to the Input service,
// advert outcomes to the simulated advert service, and scene loads to the caller's loader, which
// knows how the run names scenes. A screen's size is set outside the tick, before the tick that
// reaches its time, where a host's resize happens; those at time 0 as the player is made, so the
// first scene loads on the recorded screen.
//
//   ScriptPlayer player(world, services.input, services.adverts, script, load);
//   for (...) { player.play_until(run_seconds); world.tick(dt); if (player.failure()) ...; }

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/input.h"
#include "engine/platform/input_script.h"
#include "engine/platform/simulated_ad_service.h"

namespace sky {

class ObjectWorld;

class ScriptPlayer {
 public:
  // Loads a scene named as the script names it (build index, name or file); false when the load
  // was refused.
  using LoadScene = std::function<bool(const std::string& scene)>;

  ScriptPlayer(ObjectWorld& world, Input& input, SimulatedAdService& adverts, InputScript script,
               LoadScene load_scene);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // The next tick plays every step whose time is at most `run_seconds`, in file order; the
  // screens among them are set at once.
  void play_until(double run_seconds);
  // Set when a step could not be carried out in the running scene (no object at a click's path,
  // a button that is hidden): "file:line: what". Later steps stay unplayed.
  const std::optional<std::string>& failure() const { return failure_; }

  size_t played() const { return next_; }
  size_t steps() const { return script_.steps.size(); }
  // Scenes the script loaded itself.
  int loads() const { return loads_; }

 private:
  void pump();
  void set_screens(double until);
  std::optional<std::string> play(const ScriptStep& step);

  ObjectWorld& world_;
  Input& input_;
  SimulatedAdService& adverts_;
  InputScript script_;
  LoadScene load_scene_;
  int pump_id_ = 0;
  double until_ = -1.0;
  size_t next_ = 0;
  size_t next_screen_ = 0;  // the first step not yet looked at for a screen
  int loads_ = 0;
  std::optional<std::string> failure_;
};

}  // namespace sky
