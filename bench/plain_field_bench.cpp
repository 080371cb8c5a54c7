// The busy field of world_tick_bench done in plain contiguous arrays, as a floor for the engine's
// figures: the same objects at the same density (about 7 m² each), each a moving trigger sphere of
// 0.6 m kept inside the field, a quarter of them looking up "Player" by tag every frame, one in
// sixteen waiting 0.1 s of game time over and over; 1/60 s ticks with a physics step of 0.02 s.
//
// Nothing here is an object or a component: positions, velocities, flags, bounds and counters
// are arrays indexed by the object's number, the pairs come from the engine's broadphase over
// the same boxes, and enters and exits from merging the sorted pair lists of two steps (the movers
// count the enters). Each case reports one tick's time and `per_object`, that time over the
// objects.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/physics/broadphase.h"
#include "engine/physics/contact_changes.h"

namespace {

constexpr float kAreaPerObject = 120.0f * 120.0f / 2000.0f;  // as world_tick_bench
constexpr float kRadius = 0.6f;
constexpr double kPhysicsStep = 0.02;
constexpr double kWait = 0.1;
constexpr double kClockEpsilon = 1e-9;

enum Flag : uint8_t { kActive = 1, kSeeksPlayer = 2 };

class PlainField {
 public:
  explicit PlainField(int count) : half_(0.5f * std::sqrt(kAreaPerObject * float(count))) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> across(-half_, half_), speed(-8.0f, 8.0f);
    // Object 0 is the player: tagged, standing still, no trigger.
    add({0, 0, 0}, {0, 0, 0}, 0);
    tags_.emplace_back("Player", 0u);
    for (int i = 0; i < count; ++i) {
      const glm::vec3 p{across(rng), 0.0f, across(rng)};
      const glm::vec3 v{speed(rng), 0.0f, speed(rng)};
      add(p, v, uint8_t(kActive | (i % 4 == 0 ? kSeeksPlayer : 0)));
      if (i % 16 == 0) {
        waiter_.push_back(uint32_t(position_.size() - 1));
        due_.push_back(kWait);
        waits_.push_back(0);
      }
    }
    std::sort(tags_.begin(), tags_.end());
  }

  void tick(float seconds) {
    accumulator_ += seconds;
    while (accumulator_ + kClockEpsilon >= kPhysicsStep) {
      accumulator_ -= kPhysicsStep;
      step(float(kPhysicsStep));
    }
    clock_ += seconds;
    frame(seconds);
    for (size_t w = 0; w < waiter_.size(); ++w) {
      if (!(flags_[waiter_[w]] & kActive) || clock_ + kClockEpsilon < due_[w]) continue;
      ++waits_[w];
      due_[w] = clock_ + kWait;
    }
  }

  // What the passes leave behind, so that none of them can be left out.
  double checksum() const {
    double sum = 0.0;
    for (size_t i = 0; i < contacts_.size(); ++i) sum += contacts_[i] + heading_[i];
    for (int32_t w : waits_) sum += w;
    return sum;
  }

 private:
  void add(glm::vec3 p, glm::vec3 v, uint8_t flags) {
    position_.push_back(p);
    velocity_.push_back(v);
    flags_.push_back(flags);
    heading_.push_back(0.0f);
    contacts_.push_back(0);
  }

  uint32_t find_with_tag(std::string_view tag) const {
    const auto it = std::lower_bound(tags_.begin(), tags_.end(), tag,
                                     [](const auto& t, std::string_view s) { return t.first < s; });
    return it != tags_.end() && it->first == tag ? it->second : kNobody;
  }

  void step(float dt) {
    const size_t n = position_.size();
    for (size_t i = 1; i < n; ++i)
      if (flags_[i] & kActive) position_[i] += velocity_[i] * dt;

    // Colliders are the objects from 1 on, numbered from 0.
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    boxes_.resize(n - 1);
    for (size_t i = 1; i < n; ++i) {
      const glm::vec3 p = position_[i];
      boxes_[i - 1] = flags_[i] & kActive ? sky::Aabb{p - kRadius, p + kRadius}
                                          : sky::Aabb{glm::vec3(kNan), glm::vec3(kNan)};
    }
    candidates_.clear();
    broadphase_.find_pairs(boxes_, candidates_);
    next_.clear();
    for (const auto& [i, j] : candidates_) {
      const glm::vec3 d = position_[i + 1] - position_[j + 1];
      if (d.x * d.x + d.y * d.y + d.z * d.z <= 4.0f * kRadius * kRadius) next_.emplace_back(i, j);
    }
    began_.clear();
    ceased_.clear();
    sky::contact_changes(touching_, next_, ceased_, began_);
    touching_.swap(next_);
    // The movers hear enters only; both sides must still be active.
    for (const auto& [i, j] : began_) {
      if (!(flags_[i + 1] & kActive) || !(flags_[j + 1] & kActive)) continue;
      ++contacts_[i + 1];
      ++contacts_[j + 1];
    }
  }

  void frame(float) {
    const size_t n = position_.size();
    for (size_t i = 1; i < n; ++i) {
      const uint8_t flags = flags_[i];
      if (!(flags & kActive)) continue;
      glm::vec3 p = position_[i];
      if (flags & kSeeksPlayer)
        if (const uint32_t player = find_with_tag("Player"); player != kNobody)
          heading_[i] = position_[player].x - p.x;
      for (int axis : {0, 2}) {
        if (p[axis] > half_) p[axis] -= 2.0f * half_;
        if (p[axis] < -half_) p[axis] += 2.0f * half_;
      }
      position_[i] = p;
    }
  }

  static constexpr uint32_t kNobody = std::numeric_limits<uint32_t>::max();

  float half_;
  double accumulator_ = 0.0, clock_ = 0.0;
  std::vector<glm::vec3> position_, velocity_;
  std::vector<uint8_t> flags_;
  std::vector<float> heading_;
  std::vector<int32_t> contacts_;
  std::vector<std::pair<std::string, uint32_t>> tags_;  // sorted by tag
  std::vector<uint32_t> waiter_;                        // the objects that wait, and when
  std::vector<double> due_;
  std::vector<int32_t> waits_;
  std::vector<sky::Aabb> boxes_;
  sky::Broadphase broadphase_;
  std::vector<sky::ContactPair> candidates_, next_, touching_, began_, ceased_;
};

void BM_PlainFieldTick(benchmark::State& state) {
  const auto count = int(state.range(0));
  PlainField field(count);
  for (int i = 0; i < 60; ++i) field.tick(1.0f / 60.0f);  // settle, as the engine's case does
  for (auto _ : state) field.tick(1.0f / 60.0f);
  benchmark::DoNotOptimize(field.checksum());
  state.counters["objects"] = double(count);
  state.counters["per_object"] = benchmark::Counter(
      double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainFieldTick)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
