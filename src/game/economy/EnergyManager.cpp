#include "game/economy/EnergyManager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/compat/charconv.h"
#include "engine/ui/number_text.h"
#include "game/core/Panels.h"
#include "game/core/PrefKeys.h"
#include "game/economy/RewardedAdvert.h"

namespace skylance {

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;  // 100-ns ticks

// The saved start of the wait: whole decimal ticks, nothing else.
std::optional<uint64_t> parse_ticks(const std::string& text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

int clamp_to_int(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void EnergyManager::reflect(sky::Fields& f) {
  f("EnergyBar", EnergyBar);
  f("TotalEnergy", TotalEnergy);
  f("CurrentEnergy", CurrentEnergy);
  f("TimeCount", TimeCount);
  f("seconds", seconds);
  f("EnergyIsFull", EnergyIsFull);
  f("EnergyRewardButton", EnergyRewardButton);
  f("EnergyPanel", EnergyPanel);
  f("EnergyRefillButton", EnergyRefillButton);
  f.need("seconds", [this] { return seconds >= 1 ? "" : std::string("must be at least 1"); });
  f.op("ShowRewardedAd", &EnergyManager::ShowRewardedAd);
  f.op("EnergyRefill", &EnergyManager::EnergyRefill);
  f.op("EnergyPlusButton", &EnergyManager::EnergyPlusButton);
  f.op("Close", &EnergyManager::Close);
}

void EnergyManager::on_create() {
  // Energy is never spent, so 0 means never written: a fresh install (or a reset). "FirstTime"
  // belongs to the intro cut scene alone, so both first-launch jobs happen whichever runs first.
  sky::PrefStore& store = world().store();
  if (read(store, Keys::CurrentEnergy()) == 0.0f) {
    CurrentEnergy = TotalEnergy;
    write(store, Keys::CurrentEnergy(), CurrentEnergy);
  }
  initialize_adverts(world());
}

void EnergyManager::on_start() {
  set_shown(EnergyPanel, false);
}

void EnergyManager::on_frame() {
  sky::PrefStore& store = world().store();
  if (read(store, Keys::CurrentEnergy()) == 0.0f)
    write(store, Keys::CurrentEnergy(), CurrentEnergy);
  CurrentEnergy = read(store, Keys::CurrentEnergy());
  if (EnergyBar) EnergyBar->set_fill_amount(CurrentEnergy / TotalEnergy);

  if (CurrentEnergy >= TotalEnergy) {
    write(store, Keys::LastCount(), "0");
    write(store, Keys::CountingStarted(), 0);
    EnergyIsFull = true;
    TimeCount = "Full";
    set_shown(EnergyRewardButton, false);
    set_shown(EnergyRefillButton, false);
    return;
  }
  if (read(store, Keys::CountingStarted()) == 0) SaveStartTime();
  CountingTime();
  EnergyIsFull = false;
  set_shown(EnergyRewardButton, true);
  set_shown(EnergyRefillButton, true);
}

void EnergyManager::SaveStartTime() {
  LastTimeStart = static_cast<uint64_t>(std::max<int64_t>(0, time().now_ticks()));
  write(world().store(), Keys::LastCount(), std::to_string(LastTimeStart));
  write(world().store(), Keys::CountingStarted(), 1);
}

void EnergyManager::CountingTime() {
  sky::PrefStore& store = world().store();
  const int64_t now = time().now_ticks();
  // A start that is missing, damaged, "0" while counting, or after now (the clock was set back)
  // cannot be counted from: the wait starts again now.
  const std::optional<uint64_t> start = parse_ticks(read(store, Keys::LastCount()));
  if (!start || *start == 0 || now < 0 || *start > static_cast<uint64_t>(now))
    SaveStartTime();
  else
    LastTimeStart = *start;

  const int64_t elapsed = (now - static_cast<int64_t>(LastTimeStart)) / kTicksPerSecond;
  const int64_t remaining = seconds - elapsed;
  const int64_t m = remaining / 60;
  const int64_t s = remaining - 60 * m;  // both carry the sign of remaining
  TimeCount = sky::two_digits(clamp_to_int(m)) + " : " + sky::two_digits(clamp_to_int(s));

  // One step per frame; a long absence is paid on consecutive frames up to the maximum.
  if (remaining <= 0) {
    CurrentEnergy += kStep;
    write(store, Keys::CurrentEnergy(), CurrentEnergy);
    // At least a second even for a manager built in code (content is checked at load).
    LastTimeStart += static_cast<uint64_t>(std::max(seconds, 1)) * kTicksPerSecond;
    write(store, Keys::LastCount(), std::to_string(LastTimeStart));
  }
}

void EnergyManager::ShowRewardedAd() {
  show_rewarded_advert(*this, &EnergyManager::advert_finished);
}

// The step is always 25, whatever amount the offer names.
void EnergyManager::RewardForAd(float /*amount*/) {
  CurrentEnergy = add_to_balance(world().store(), Keys::CurrentEnergy(), kStep);
}

void EnergyManager::EnergyRefill() {
  sky::PrefStore& store = world().store();
  const float gems = read(store, Keys::Gems());
  if (gems < kRefillPrice) return;
  CurrentEnergy = TotalEnergy;
  write(store, Keys::CurrentEnergy(), CurrentEnergy);
  add_to_balance(store, Keys::Gems(), -kRefillPrice);
}

void EnergyManager::EnergyPlusButton() {
  set_shown(EnergyPanel, true);
}

void EnergyManager::Close() {
  set_shown(EnergyPanel, false);
}

}  // namespace skylance
