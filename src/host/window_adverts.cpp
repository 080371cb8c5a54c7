#include "host/window_adverts.h"

#include <algorithm>

#include "host/frame_pacer.h"
#include "host/session_recorder.h"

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

void record_adverts(const WindowAdverts& adverts, SessionRecorder& recorder) {
  // An outcome is queued a tick before the tick that showed its advert: a press delivered in that
  // tick's pointer phase shows it before the tick's pump would queue anything.
  for (const WindowAdverts::Record& r : adverts.played())
    recorder.advert(std::max(0.0, r.run_seconds - FramePacer::kStep), r.outcome);
}

}  // namespace skylance_host
