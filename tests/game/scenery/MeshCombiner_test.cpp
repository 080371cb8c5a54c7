// MeshCombiner merges its own mesh and its active descendants' meshes, in world coordinates,
// into its own filter, hides the sources and puts itself at the origin.

#include "game/scenery/MeshCombiner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/testing/harness.h"
#include "near.h"

namespace skylance {
namespace {

using scenery_test::near;

sky::Object& with_mesh(sky::Harness& h, const char* name, const char* mesh,
                       sky::Ref<sky::Object> parent = {}) {
  sky::Object& o = h.create(name, parent);
  o.add<sky::MeshFilter>().mesh_name = mesh;
  return o;
}

struct Box {
  glm::vec3 lo{1e9f}, hi{-1e9f};
};
Box bounds(const sky::Mesh& m, size_t first, size_t count) {
  Box b;
  for (size_t i = first; i < first + count; ++i) {
    b.lo = glm::min(b.lo, m.positions[i]);
    b.hi = glm::max(b.hi, m.positions[i]);
  }
  return b;
}

size_t vertices(const char* builtin) {
  return sky::builtin_mesh(builtin)->positions.size();
}

void expect_at_origin(const sky::Object& o) {
  EXPECT_TRUE(near(o.position(), {0, 0, 0}));
  EXPECT_LT(sky::angle_degrees(o.rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
  EXPECT_EQ(o.local_scale(), glm::vec3(1.0f));
}

TEST(MeshCombiner, MergesTheActiveMeshesInWorldPlaceAndResetsItself) {
  sky::Harness h;
  sky::Object& scenery = with_mesh(h, "Scenery", "cube");
  scenery.set_position({5, 0, 0});
  scenery.set_euler_angles({0, 90, 0});
  scenery.set_local_scale(glm::vec3(2.0f));
  sky::Object& rock = with_mesh(h, "Rock", "quad", scenery.ref());
  rock.set_local_position({0, 1.5f, 0});  // 3 units up through the parent's scale
  rock.set_local_scale({1, 2, 1});
  sky::Object& pebble = with_mesh(h, "Pebble", "sphere", rock.ref());
  sky::Object& hidden = with_mesh(h, "Hidden", "cube", scenery.ref());
  hidden.set_active(false);
  sky::Object& marker = h.create("Marker", scenery.ref());  // no mesh: left as it is
  scenery.add<MeshCombiner>();
  const glm::mat4 pebble_world = sky::local_to_world(pebble);

  h.frames(1);

  expect_at_origin(scenery);
  EXPECT_TRUE(scenery.active());
  EXPECT_FALSE(rock.active_self());
  EXPECT_FALSE(pebble.active_self());
  EXPECT_FALSE(hidden.active_self());
  EXPECT_TRUE(marker.active());

  // Own mesh first, then the descendants depth first; the inactive one is not merged.
  const sky::Mesh& merged = scenery.get<sky::MeshFilter>()->mesh();
  const size_t cube = vertices("cube"), quad = vertices("quad"), sphere = vertices("sphere");
  ASSERT_EQ(merged.positions.size(), cube + quad + sphere);
  const size_t triangles_indices = sky::builtin_mesh("cube")->indices.size() +
                                   sky::builtin_mesh("quad")->indices.size() +
                                   sky::builtin_mesh("sphere")->indices.size();
  ASSERT_EQ(merged.indices.size(), triangles_indices);
  EXPECT_LT(*std::max_element(merged.indices.begin(), merged.indices.end()),
            merged.positions.size());

  // The cube: side 2 around (5, 0, 0).
  const Box c = bounds(merged, 0, cube);
  EXPECT_TRUE(near(c.lo, {4, -1, -1}));
  EXPECT_TRUE(near(c.hi, {6, 1, 1}));
  // The quad: 2 wide and 4 high around (5, 3, 0), turned by the yaw into the z-y plane.
  const Box q = bounds(merged, cube, quad);
  EXPECT_TRUE(near(q.lo, {5, 1, -1}));
  EXPECT_TRUE(near(q.hi, {5, 5, 1}));
  // The sphere: every vertex where the pebble's placement put it before the merge.
  const sky::Mesh ball = *sky::builtin_mesh("sphere");
  for (size_t i = 0; i < sphere; ++i)
    ASSERT_TRUE(near(merged.positions[cube + quad + i],
                     glm::vec3(pebble_world * glm::vec4(ball.positions[i], 1.0f))))
        << "sphere vertex " << i;
}

TEST(MeshCombiner, AloneItMergesItsOwnMeshAndResetsItsWorldPlacement) {
  sky::Harness h;
  // Under a moved, turned parent: the reset is to the world's origin and axes.
  sky::Object& level = h.create("Level");
  level.set_position({-3, 2, 8});
  level.set_euler_angles({0, 30, 0});
  sky::Object& scenery = with_mesh(h, "Scenery", "cube", level.ref());
  scenery.set_local_position({0, 10, 0});
  scenery.set_local_euler_angles({0, 0, 45});
  scenery.set_local_scale({3, 1, 1});
  scenery.add<MeshCombiner>();
  const glm::mat4 before = sky::local_to_world(scenery);

  h.frames(1);

  expect_at_origin(scenery);
  EXPECT_TRUE(scenery.active());
  const sky::Mesh& merged = scenery.get<sky::MeshFilter>()->mesh();
  const sky::Mesh cube = *sky::builtin_mesh("cube");
  ASSERT_EQ(merged.positions.size(), cube.positions.size());
  for (size_t i = 0; i < cube.positions.size(); ++i)
    EXPECT_TRUE(near(merged.positions[i], glm::vec3(before * glm::vec4(cube.positions[i], 1.0f))));
}

TEST(MeshCombiner, WithoutItsOwnFilterLeavesTheSceneryAsAuthored) {
  sky::Harness h;
  sky::Object& scenery = h.create("Scenery");
  scenery.set_position({5, 0, 0});
  sky::Object& rock = with_mesh(h, "Rock", "cube", scenery.ref());
  scenery.add<MeshCombiner>();

  h.frames(1);

  EXPECT_TRUE(
      h.log().contains(sky::LogLevel::error,
                       "MeshCombiner on 'Scenery': the object has no MeshFilter to merge into"));
  EXPECT_TRUE(rock.active());
  EXPECT_TRUE(near(scenery.position(), {5, 0, 0}));
}

}  // namespace
}  // namespace skylance
