/*
 * Simulates adverts on a clock that advances only in the pump. A show() call becomes a pending
 * entry with its outcome and due time already decided; the pump later removes the entry, records
 * it and calls its handler. At most one pending entry is an advert on screen, because is_ready()
 * refuses while showing_ is set, and the refused calls wait beside it as failures.
 */
#include "engine/platform/simulated_ad_service.h"

#include <algorithm>

#include "engine/core/object_world.h"

namespace sky {

namespace {
constexpr double kClockEpsilon = 1e-6;  // summed frame times are not exact
}

SimulatedAdService::SimulatedAdService(ObjectWorld& world, AdSettings settings)
    : world_(world), settings_(std::move(settings)) {
  pump_id_ = world_.add_pump([this] { pump(); });
}

SimulatedAdService::~SimulatedAdService() {
  world_.remove_pump(pump_id_);
}

void SimulatedAdService::initialize(std::string game_id, bool test_mode) {
  // An empty id leaves the service uninitialised, so a later call with a real id still works.
  if (game_id.empty()) {
    world_.log().error("adverts: initialise without a game id; adverts stay unavailable");
    return;
  }
  // The first successful call wins: a repeat changes neither the test mode nor the ready time, and
  // is silent when the id is the same.
  if (initialized_) {
    if (game_id != game_id_)
      world_.log().warning("adverts: already initialised for game '" + game_id_ +
                           "'; ignoring game '" + game_id + "'");
    return;
  }
  initialized_ = true;
  game_id_ = std::move(game_id);
  test_mode_ = test_mode;
  ready_at_ = clock_ + settings_.ready_delay;
  world_.log().info("adverts: initialised for game '" + game_id_ + "'" +
                    (test_mode_ ? " in test mode" : ""));
}

bool SimulatedAdService::is_ready(std::string_view placement) const {
  // A negative delay would put ready_at_ in the past, so its sign has to be tested separately.
  return initialized_ && !placement.empty() && !showing_ && settings_.ready_delay >= 0.0f &&
         clock_ + kClockEpsilon >= ready_at_;
}

void SimulatedAdService::show(std::string_view placement, std::function<void(AdResult)> on_result) {
  // Starts as a refusal that is due now; the branch below upgrades it when an advert is ready.
  Pending p{std::string(placement), AdResult::failed,    false, clock_, clock_,
            world_.time().frame,    std::move(on_result)};
  if (is_ready(placement)) {
    p.was_shown = true;
    if (!script_.empty()) {
      p.outcome = script_.front();
      script_.pop_front();
    } else {
      p.outcome = settings_.outcome;
    }
    const double length = settings_.length;
    // With a length of 3 seconds, finished is due 3 seconds from now, skipped 1.5, and failed at
    // once, which the frame check in pump() turns into the next tick.
    p.due = clock_ + (p.outcome == AdResult::finished  ? length
                      : p.outcome == AdResult::skipped ? length * 0.5
                                                       : 0.0);
    showing_ = true;
  }
  pending_.push_back(std::move(p));
}

void SimulatedAdService::script_outcomes(std::vector<AdResult> outcomes) {
  script_.insert(script_.end(), outcomes.begin(), outcomes.end());
}

const SimulatedAdService::Pending* SimulatedAdService::on_screen() const {
  for (const Pending& p : pending_)
    if (p.was_shown) return &p;
  return nullptr;
}

double SimulatedAdService::seconds_left() const {
  const Pending* p = on_screen();
  return p ? std::max(0.0, p->due - clock_) : 0.0;
}

bool SimulatedAdService::can_skip() const {
  const Pending* p = on_screen();
  // With a length of 3 and an advert shown at 10, skipping is possible until just before 11.5, so
  // the new due time is never already past.
  return p && p->outcome == AdResult::finished &&
         clock_ + kClockEpsilon < p->shown_at + settings_.length * 0.5;
}

bool SimulatedAdService::skipping() const {
  const Pending* p = on_screen();
  return p && p->outcome == AdResult::skipped;
}

void SimulatedAdService::skip() {
  if (!can_skip()) return;
  for (Pending& p : pending_) {
    if (!p.was_shown) continue;
    p.outcome = AdResult::skipped;
    p.due = p.shown_at + settings_.length * 0.5;
  }
}

void SimulatedAdService::pump() {
  clock_ += world_.time().unscaled_delta;
  const int64_t frame = world_.time().frame;
  // A handler may call show() again; take each due entry out before calling it.
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    // The frame test holds back entries made in this same tick, including those a handler adds
    // during this loop, so the loop ends even if every handler calls show() again.
    if (p.shown_frame >= frame || clock_ + kClockEpsilon < p.due) {
      ++i;
      continue;
    }
    // A handler's show() may reallocate pending_, so the entry is moved out first. After the
    // erase, i already names the next entry and must not advance.
    Pending done = std::move(p);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    if (done.was_shown) {
      // Cleared before the handler runs, so with a delay of 0 the handler can show the next advert
      // straight away; with a longer delay that call is refused.
      showing_ = false;
      ready_at_ = clock_ + settings_.ready_delay;
    }
    history_.push_back({done.placement, done.outcome, done.shown_at, clock_, done.was_shown});
    if (done.on_result) done.on_result(done.outcome);
  }
}

}  // namespace sky
