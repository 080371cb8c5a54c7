/*
 * Simulates a rewarded advert on a clock of its own, summed from the world's unscaled frame times.
 * A request either starts the countdown or joins a queue of refusals; the pump registered with the
 * world delivers both kinds of result on a later frame, so no handler runs inside show. Skipping
 * only shortens the countdown, and the pump still closes the advert.
 */
#include "render/window_adverts.h"

#include "engine/core/world.h"

namespace skylance_render {

namespace {
constexpr double kClockEpsilon = 1e-6;  // summed frame times are not exact
}

WindowAdverts::WindowAdverts(sky::World& world, sky::AdSettings settings)
    : world_(world), settings_(std::move(settings)) {
  // The callback holds this object's address, so the destructor has to remove it and the world
  // must outlive this object.
  pump_id_ = world_.add_pump([this] { pump(); });
}

WindowAdverts::~WindowAdverts() {
  world_.remove_pump(pump_id_);
}

void WindowAdverts::initialize(std::string game_id, bool test_mode) {
  if (game_id.empty()) {
    world_.log().error("adverts: initialise without a game id; adverts stay unavailable");
    return;
  }
  if (initialized_) {
    if (game_id != game_id_)
      world_.log().warning("adverts: already initialised for game '" + game_id_ +
                           "'; ignoring game '" + game_id + "'");
    return;
  }
  initialized_ = true;
  game_id_ = std::move(game_id);
  ready_at_ = clock_ + settings_.ready_delay;
  world_.log().info("adverts: initialised for game '" + game_id_ + "'" +
                    (test_mode ? " in test mode" : ""));
}

// A negative ready_delay keeps adverts unavailable for good.
bool WindowAdverts::is_ready(std::string_view placement) const {
  return initialized_ && !placement.empty() && !showing_ && settings_.ready_delay >= 0.0f &&
         clock_ + kClockEpsilon >= ready_at_;
}

void WindowAdverts::show(std::string_view placement, std::function<void(sky::AdResult)> on_result) {
  if (!is_ready(placement)) {
    refusals_.push_back(std::move(on_result));
    refusal_frames_.push_back(world_.time().frame);
    return;
  }
  showing_ = true;
  skip_ = false;
  shown_at_ = clock_;
  shown_run_seconds_ = run_seconds_;
  shown_frame_ = world_.time().frame;
  on_result_ = std::move(on_result);
}

double WindowAdverts::seconds_left() const {
  if (!showing_) return 0.0;
  const double end = shown_at_ + settings_.length * (skip_ ? 0.5 : 1.0);
  return std::max(0.0, end - clock_);
}

// Mirrors the pump's closing test, so an accepted skip still has its end ahead: with length 30, a
// skip at 10 leaves 5 seconds, and one at 15 is refused.
bool WindowAdverts::can_skip() const {
  return showing_ && !skip_ && clock_ + kClockEpsilon < shown_at_ + settings_.length * 0.5;
}

void WindowAdverts::skip() {
  if (can_skip()) skip_ = true;
}

void WindowAdverts::pump() {
  clock_ += world_.time().unscaled_delta;
  const int64_t frame = world_.time().frame;
  // Refused shows fail at the tick after the one that asked.
  for (size_t i = 0; i < refusals_.size();) {
    if (refusal_frames_[i] >= frame) {
      ++i;
      continue;
    }
    // Leaves both parallel lists before the call, because the handler may call show again and grow
    // them.
    auto handler = std::move(refusals_[i]);
    refusals_.erase(refusals_.begin() + static_cast<std::ptrdiff_t>(i));
    refusal_frames_.erase(refusal_frames_.begin() + static_cast<std::ptrdiff_t>(i));
    if (handler) handler(sky::AdResult::failed);
  }
  if (!showing_ || shown_frame_ >= frame) return;
  const double length = settings_.length * (skip_ ? 0.5 : 1.0);
  if (clock_ + kClockEpsilon < shown_at_ + length) return;
  const sky::AdResult outcome = skip_ ? sky::AdResult::skipped : sky::AdResult::finished;
  // Settled before the handler runs, so a show made from inside it meets the new ready time.
  showing_ = false;
  ready_at_ = clock_ + settings_.ready_delay;
  history_.push_back({shown_run_seconds_, outcome});
  if (auto handler = std::move(on_result_)) handler(outcome);
}

}  // namespace skylance_render
