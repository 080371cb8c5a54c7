#include "host/window_adverts.h"

namespace skylance_host {

namespace {
// The player decides: an advert left to play finishes.
sky::AdSettings player_decides(sky::AdSettings settings) {
  settings.outcome = sky::AdResult::finished;
  return settings;
}
}  // namespace

WindowAdverts::WindowAdverts(sky::World& world, sky::AdSettings settings)
    : SimulatedAdService(world, player_decides(std::move(settings))) {}

void WindowAdverts::show(std::string_view placement, std::function<void(sky::AdResult)> on_result) {
  if (is_ready(placement)) shown_at_run_seconds_.push_back(run_seconds_);
  SimulatedAdService::show(placement, std::move(on_result));
}

std::vector<WindowAdverts::Record> WindowAdverts::played() const {
  std::vector<Record> out;
  size_t shown = 0;
  for (const sky::SimulatedAdService::Record& r : history())
    if (r.was_shown && shown < shown_at_run_seconds_.size())
      out.push_back({shown_at_run_seconds_[shown++], r.outcome});
  return out;
}

}  // namespace skylance_host
