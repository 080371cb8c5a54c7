#pragma once
// The window's rewarded adverts: the simulated service of the headless runner (the same
// readiness delay and length from the settings, the same unscaled clock, outcomes delivered by a
// world pump), except that the player decides the outcome. Every advert finishes unless the player
// presses skip while its first half plays; it then closes at the half-way mark, exactly when the
// headless service closes a skipped one, so a recorded session replays to the same frame.

#include <vector>

#include "engine/platform/simulated_ad_service.h"

namespace skylance_host {

class SessionRecorder;

class WindowAdverts : public sky::SimulatedAdService {
 public:
  WindowAdverts(sky::World& world, sky::AdSettings settings);

  void show(std::string_view placement, std::function<void(sky::AdResult)> on_result) override;

  // Run seconds at the start of the tick about to run, for the records below.
  void set_run_seconds(double seconds) { run_seconds_ = seconds; }
  struct Record {
    double run_seconds;  // at the start of the tick that showed it
    sky::AdResult outcome;
  };
  // Adverts that were shown and have ended, in order (refused shows are left out: a replay
  // refuses them by itself and they take no scripted outcome).
  std::vector<Record> played() const;

 private:
  double run_seconds_ = 0.0;
  std::vector<double> shown_at_run_seconds_;  // one per advert shown, in order
};

// Adds the outcome of every advert played to a session's recording, timed so that a replay's
// simulated service delivers each where the player's came.
void record_adverts(const WindowAdverts& adverts, SessionRecorder& recorder);

}  // namespace skylance_host
