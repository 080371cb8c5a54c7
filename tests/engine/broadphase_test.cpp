#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace sky {
namespace {

using Proxy = Broadphase::Proxy;
using Pairs = std::vector<Broadphase::Pair>;

class BroadphaseTest : public ::testing::Test {
 protected:
  float unit() { return float(rng_() >> 8) / float(1 << 24); }  // [0, 1)

  // A scene with mixed sizes in a 40 m cube about the origin. A third sit on a 1 m grid with
  // whole-metre sizes, so that many of them touch exactly.
  Proxy random_proxy(uint32_t id) {
    glm::vec3 lo(unit() * 40 - 20, unit() * 40 - 20, unit() * 40 - 20);
    glm::vec3 size(unit() * 8, unit() * 8, unit() * 8);
    if (id % 3 == 0) {
      lo = glm::floor(lo);
      size = glm::floor(size);
    }
    if (id % 50 == 7) size *= 5.0f;
    return {id, {lo, lo + size}};
  }

  std::vector<Proxy> random_scene(size_t count) {
    std::vector<Proxy> scene;
    // Ids out of step with positions, so that a mix-up of the two shows.
    for (size_t i = 0; i < count; ++i) scene.push_back(random_proxy(uint32_t(i * 7 + 3)));
    return scene;
  }

  static Pairs brute_force(const std::vector<Proxy>& scene) {
    Pairs pairs;
    for (size_t i = 0; i < scene.size(); ++i) {
      for (size_t j = i + 1; j < scene.size(); ++j) {
        if (!overlaps(scene[i].box, scene[j].box)) continue;
        pairs.emplace_back(std::min(scene[i].id, scene[j].id), std::max(scene[i].id, scene[j].id));
      }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }

  Pairs find(const std::vector<Proxy>& scene) {
    Pairs out;
    broadphase_.find_pairs(scene, out);
    return out;
  }

  std::mt19937 rng_{12345};
  Broadphase broadphase_;
};

TEST_F(BroadphaseTest, MatchesBruteForceOnRandomScenes) {
  for (size_t count : {0, 1, 2, 3, 40, 300, 700}) {
    SCOPED_TRACE(testing::Message() << count << " proxies");
    const auto scene = random_scene(count);
    const Pairs expected = brute_force(scene);
    if (count >= 300) {
      EXPECT_GT(expected.size(), count / 2) << "scene too sparse to show much";
    }
    EXPECT_EQ(find(scene), expected);
  }
}

// One broadphase kept across physics steps, as the world keeps it: everything drifts, some
// proxies jump across the scene, and colliders come and go, so the order kept from the last step
// is stale in every way it can be.
TEST_F(BroadphaseTest, MatchesBruteForceAcrossSteps) {
  auto scene = random_scene(400);
  for (Proxy& p : scene) {  // wide in x at first
    p.box.min.x *= 3.0f;
    p.box.max.x *= 3.0f;
  }
  uint32_t next_id = 10000;
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    for (Proxy& p : scene) {
      // Drift mostly along z, so that the sweep axis moves to z partway through.
      const glm::vec3 drift(unit() - 0.5f, unit() - 0.5f, 4.0f * float(p.id % 5));
      p.box.min += drift;
      p.box.max += drift;
    }
    scene[rng_() % scene.size()] = random_proxy(next_id++);
    if (step % 7 == 3) scene.erase(scene.begin() + std::ptrdiff_t(rng_() % scene.size()));
    if (step % 5 == 1) scene.push_back(random_proxy(next_id++));
    if (step % 11 == 10) std::shuffle(scene.begin(), scene.end(), rng_);
    ASSERT_EQ(find(scene), brute_force(scene));
    if (step == 0) {
      EXPECT_EQ(broadphase_.axis(), 0) << "the scene starts wide in x";
    }
  }
  EXPECT_EQ(broadphase_.axis(), 2) << "the scene spread along z";
}

TEST_F(BroadphaseTest, OutputDoesNotDependOnInputOrder) {
  auto scene = random_scene(300);
  const Pairs first = find(scene);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
  EXPECT_EQ(std::adjacent_find(first.begin(), first.end()), first.end()) << "a pair twice";
  for (const auto& [a, b] : first) EXPECT_LT(a, b);
  for (int round = 0; round < 3; ++round) {
    std::shuffle(scene.begin(), scene.end(), rng_);
    EXPECT_EQ(find(scene), first);
    Pairs fresh;
    Broadphase().find_pairs(scene, fresh);
    EXPECT_EQ(fresh, first) << "a new broadphase";
  }
}

TEST_F(BroadphaseTest, BoundaryPairsWithEverythingInside) {
  auto scene = random_scene(200);
  const uint32_t boundary = 1;  // ids in the scene are 3, 10, 17, ...: never 1
  scene.insert(scene.begin() + 50, Proxy{boundary, {{-50, -50, -50}, {200, 200, 200}}});
  const Pairs pairs = find(scene);
  size_t with_boundary = 0;
  for (const auto& [a, b] : pairs) with_boundary += a == boundary;
  EXPECT_EQ(with_boundary, scene.size() - 1);
  EXPECT_EQ(pairs, brute_force(scene));
}

TEST_F(BroadphaseTest, AppendsAfterWhatOutHolds) {
  const std::vector<Proxy> scene = {{5, {{0, 0, 0}, {1, 1, 1}}}, {2, {{1, 0, 0}, {2, 1, 1}}}};
  Pairs out = {{9, 9}};
  broadphase_.find_pairs(scene, out);
  EXPECT_EQ(out, (Pairs{{9, 9}, {2, 5}}));
}

// A collider whose object was moved to NaN must not break the sort nor invent contacts.
TEST_F(BroadphaseTest, NanBoxPairsWithNothing) {
  auto scene = random_scene(300);
  const float nan = std::nanf("");
  scene[10].box.min.x = nan;
  scene[20].box = {{nan, nan, nan}, {nan, nan, nan}};
  scene[30].box.max.y = nan;
  const Pairs pairs = find(scene);
  for (const auto& [a, b] : pairs) {
    for (size_t bad : {10, 20, 30}) {
      EXPECT_NE(a, scene[bad].id);
      EXPECT_NE(b, scene[bad].id);
    }
  }
  EXPECT_EQ(pairs, brute_force(scene));
}

}  // namespace
}  // namespace sky
