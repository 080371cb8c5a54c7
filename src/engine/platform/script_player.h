#pragma once
// Plays a checked input script into a world between ticks: pointer events go to the world's
// pointer queue (delivered in the next tick), clicks call Button::click() at once, axis and button
// values go to the Input service, advert outcomes to the simulated advert service, and scene loads
// to the caller's loader, which knows how the run names scenes.
//
//   ScriptPlayer player(world, services.input, services.adverts, script, load);
//   while (...) { if (auto failed = player.play_due(run_seconds)) ...; world.tick(dt); }

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/input.h"
#include "engine/platform/input_script.h"
#include "engine/platform/simulated_ad_service.h"

namespace sky {

class World;

class ScriptPlayer {
 public:
  // Loads a scene named as the script names it (build index, name or file); false when the load
  // was refused.
  using LoadScene = std::function<bool(const std::string& scene)>;

  ScriptPlayer(World& world, Input& input, SimulatedAdService& adverts, InputScript script,
               LoadScene load_scene);

  // Carries out every step whose time is at most `run_seconds`, in file order. A step that cannot
  // be carried out in the running scene (no object at a click's path, a button that is hidden)
  // stops the playing: the message says "file:line: what" and later steps stay unplayed.
  std::optional<std::string> play_due(double run_seconds);

  size_t played() const { return next_; }
  size_t steps() const { return script_.steps.size(); }
  // Scenes the script loaded itself.
  int loads() const { return loads_; }

 private:
  std::optional<std::string> play(const ScriptStep& step);

  World& world_;
  Input& input_;
  SimulatedAdService& adverts_;
  InputScript script_;
  LoadScene load_scene_;
  size_t next_ = 0;
  int loads_ = 0;
};

}  // namespace sky
