#pragma once
// The advert service of the headless runner, the tests and the windowed front-end: no network,
// adverts that "play" for a set time. Its clock is unscaled time (the sum of the world's
// unscaled frame times), because the game shows adverts while its time scale is 0.
//
// - After the first initialise, an advert is ready `ready_delay` seconds later, and again that
//   long after each advert ends. Nothing is ready while one is showing.
// - An advert shown when ready ends with the next scripted outcome (script_outcomes), or with
//   the settings' outcome when none is queued: finished after `length` seconds, skipped after
//   half of it, failed at the next tick.
// - show() when not ready (or not initialised) delivers failed at the next tick and takes no
//   scripted outcome.
// - Outcomes are delivered by a world pump, on a tick after the one that called show(). Handlers
//   should hold handles, not pointers: a handler outlives a scene load.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ad_service.h"
#include "engine/platform/settings.h"

namespace sky {

class ObjectWorld;

class SimulatedAdService : public AdService {
 public:
  SimulatedAdService(ObjectWorld& world, AdSettings settings);
  ~SimulatedAdService() override;
  SimulatedAdService(const SimulatedAdService&) = delete;
  SimulatedAdService& operator=(const SimulatedAdService&) = delete;

  void initialize(std::string game_id, bool test_mode) override;
  bool is_initialized() const override { return initialized_; }
  bool is_ready(std::string_view placement) const override;
  void show(std::string_view placement, std::function<void(AdResult)> on_result) override;

  // Outcomes for the next adverts shown, in order; appended to those already queued.
  void script_outcomes(std::vector<AdResult> outcomes);

  // The advert on screen, for a front-end that draws it and lets the player skip it.
  // Seconds until it closes (0 when none shows).
  double seconds_left() const;
  // A finished advert may still be skipped while its first half plays: it then closes at the
  // half-way mark, when a skipped advert closes, so a recorded session replays to the same frame.
  bool can_skip() const;
  bool skipping() const;
  void skip();
  size_t scripted_left() const { return script_.size(); }

  const std::string& game_id() const { return game_id_; }
  bool test_mode() const { return test_mode_; }
  bool showing() const { return showing_; }
  double clock() const { return clock_; }  // unscaled seconds pumped so far

  // Every show() with its outcome, once delivered, for tests and the runner's report.
  struct Record {
    std::string placement;
    AdResult outcome;
    double shown_at;      // service clock, seconds
    double delivered_at;  // service clock, seconds
    bool was_shown;       // false: refused because not ready
  };
  const std::vector<Record>& history() const { return history_; }

 private:
  struct Pending {
    std::string placement;
    AdResult outcome;
    bool was_shown;  // false: rejected because not ready; readiness is left as it was
    double shown_at;
    double due;
    int64_t shown_frame;
    std::function<void(AdResult)> on_result;
  };
  void pump();
  const Pending* on_screen() const;

  ObjectWorld& world_;
  AdSettings settings_;
  int pump_id_ = 0;  // the world pump delivering outcomes, removed with the service
  double clock_ = 0.0;
  bool initialized_ = false;
  std::string game_id_;
  bool test_mode_ = false;
  double ready_at_ = 0.0;
  bool showing_ = false;
  std::deque<AdResult> script_;
  std::vector<Pending> pending_;
  std::vector<Record> history_;
};

}  // namespace sky
