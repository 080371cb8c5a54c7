#pragma once
// The window's rewarded adverts: simulated as the headless service is (the same readiness delay
// and length from the settings, the same unscaled clock, outcomes delivered by a world pump), but
// the player decides the outcome. The advert covers the window with a countdown; it finishes
// when the countdown ends, or is skipped with the skip control. A skipped advert closes at its
// half-way mark, exactly when the headless service closes a skipped one, so a recorded session
// replays to the same frame; past the half-way mark the skip control is gone.

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ad_service.h"
#include "engine/platform/settings.h"

namespace sky {
class World;
}

namespace skylance_render {

class WindowAdverts : public sky::AdService {
 public:
  WindowAdverts(sky::World& world, sky::AdSettings settings);
  ~WindowAdverts() override;
  WindowAdverts(const WindowAdverts&) = delete;
  WindowAdverts& operator=(const WindowAdverts&) = delete;

  void initialize(std::string game_id, bool test_mode) override;
  bool is_initialized() const override { return initialized_; }
  bool is_ready(std::string_view placement) const override;
  void show(std::string_view placement, std::function<void(sky::AdResult)> on_result) override;

  // The overlay's state.
  bool showing() const { return showing_; }
  double seconds_left() const;  // until the advert closes
  bool can_skip() const;        // the skip control is offered
  bool skipping() const { return skip_; }
  void skip();  // the player pressed the skip control

  // Run seconds at the start of the tick about to run, for the records below.
  void set_run_seconds(double seconds) { run_seconds_ = seconds; }
  struct Record {
    double run_seconds;  // at the start of the tick that showed it
    sky::AdResult outcome;
  };
  // Adverts that were shown and have ended, in order.
  const std::vector<Record>& history() const { return history_; }

 private:
  void pump();

  sky::World& world_;
  sky::AdSettings settings_;
  int pump_id_ = 0;
  double clock_ = 0.0;  // unscaled seconds pumped so far
  bool initialized_ = false;
  std::string game_id_;
  double ready_at_ = 0.0;
  bool showing_ = false;
  bool skip_ = false;
  double shown_at_ = 0.0;
  double shown_run_seconds_ = 0.0;
  int64_t shown_frame_ = 0;
  bool refused_ = false;  // shown when not ready: fails at the next tick
  std::function<void(sky::AdResult)> on_result_;
  std::vector<std::function<void(sky::AdResult)>> refusals_;
  std::vector<int64_t> refusal_frames_;
  double run_seconds_ = 0.0;
  std::vector<Record> history_;
};

}  // namespace skylance_render
