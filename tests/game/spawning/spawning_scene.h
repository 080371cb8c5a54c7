#pragma once
// Small scenes for the spawning tests: a world ticking 0.25 s frames (exact in binary, so the
// game clock reads whole and half seconds exactly), spawn points, tagged templates, and a record
// of when copies of a tag appeared.

#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/testing/harness.h"
#include "engine/world/world.h"

namespace skylance::spawning_test {

inline constexpr float kFrame = 0.25f;

class Scene {
 public:
  explicit Scene(float frame = kFrame) : h(sky::WorldOptions{}, frame) {}

  sky::World& world() { return h.world(); }

  // A scene point at `position`, turned by Euler degrees `euler`.
  sky::Ref<sky::Object> point(std::string name, glm::vec3 position, glm::vec3 euler = {}) {
    sky::Object& o = h.create(std::move(name));
    o.set_position(position);
    o.set_rotation(sky::euler_degrees(euler));
    return o.ref();
  }
  // A template whose copies are found by `tag`.
  sky::Object& templ(std::string name, std::string tag) {
    sky::Object& t = h.create_template(std::move(name));
    t.set_tag(std::move(tag));
    return t;
  }

  std::vector<sky::Object*> copies(std::string_view tag) { return world().find_all_with_tag(tag); }
  size_t count(std::string_view tag) { return copies(tag).size(); }
  double clock() { return world().time().game_clock; }

  // Ticks until the game clock reaches `until` seconds, noting for every tag in `tags` the clock
  // of the frame in which each of its copies appeared (one entry per copy).
  std::map<std::string, std::vector<double>> arrivals(const std::vector<std::string>& tags,
                                                      double until) {
    std::map<std::string, std::vector<double>> out;
    std::map<std::string, size_t> seen;
    for (const std::string& tag : tags) seen[tag] = count(tag);
    while (clock() < until - 1e-9) {
      h.frames(1);
      for (const std::string& tag : tags)
        for (size_t n = count(tag); seen[tag] < n; ++seen[tag]) out[tag].push_back(clock());
    }
    return out;
  }
  std::vector<double> arrival_times(const std::string& tag, double until) {
    return arrivals(std::vector<std::string>{tag}, until)[tag];
  }
  void run_until(double until) { arrivals(std::vector<std::string>{}, until); }

  sky::Harness h;
};

}  // namespace skylance::spawning_test
