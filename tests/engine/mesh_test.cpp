// Meshes: merging several meshes with their matrices, the built-in meshes, the mesh filter and
// the renderer's material (own per copy, texture offset), authored from content.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/math/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/render/visual.h"
#include "engine/testing/harness.h"
#include "engine/world/engine_components.h"

namespace sky {
namespace {

// Checks merged and built-in meshes, and the components that refer to meshes, materials and
// shapes. The merge tests build small meshes by hand, pass them to merge_meshes with a matrix
// each, and compare the result with worked values or with the same transform applied point by
// point. The component tests set fields in code or from scene text, then read the components back.
// Where a wrong name must be reported, a frame is run before the log is read.
void expect_near(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

Mesh triangle() {
  Mesh m;
  // The edges taken in index order 0, 2, 1 are (0,1,0) and (1,0,0); their cross product is
  // (0,0,-1), which agrees with the normals.
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.normals.assign(3, {0, 0, -1});
  m.indices = {0, 2, 1};
  return m;
}

TEST(MergeMeshes, TransformsEachMeshByItsMatrixAndOffsetsIndices) {
  const Mesh a = triangle();
  Mesh b;  // a quad of two triangles, normals facing +x
  b.positions = {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};
  b.normals.assign(4, {1, 0, 0});
  b.indices = {0, 1, 2, 0, 2, 3};

  const glm::mat4 ma = trs({10, 0, 0}, glm::quat(1, 0, 0, 0), {2, 2, 2});
  // Turned 90° about y (+x comes to -z), then stretched along its own x, then moved.
  const glm::mat4 mb = trs({0, 5, 0}, euler_degrees({0, 90, 0}), {3, 1, 1});
  // The null mesh in the middle must add nothing and shift nothing: 3 and 4 vertices give 7, and
  // those of b start at 3.
  const Mesh m = merge_meshes({{&a, ma}, {nullptr, glm::mat4(1.0f)}, {&b, mb}});

  ASSERT_EQ(m.positions.size(), 7u);
  expect_near(m.positions[0], {10, 0, 0});
  expect_near(m.positions[1], {12, 0, 0});
  expect_near(m.positions[2], {10, 2, 0});
  for (size_t i = 0; i < b.positions.size(); ++i)
    expect_near(m.positions[3 + i], glm::vec3(mb * glm::vec4(b.positions[i], 1.0f)));
  expect_near(m.positions[5], {1, 6, 0});  // (0,1,1): z=1 turns to +x, lifted by 5

  // The indices of b, 0 1 2 0 2 3, are each raised by the 3 vertices of a, giving 3 4 5 3 5 6.
  EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 2, 1, 3, 4, 5, 3, 5, 6}));
  ASSERT_TRUE(m.has_normals());
  expect_near(m.normals[0], {0, 0, -1});  // a uniform scale leaves normals unit length
  expect_near(m.normals[3], {0, 0, -1});  // +x turned to -z; the stretch along x keeps it unit
}

TEST(MergeMeshes, NormalsStayPerpendicularUnderUnevenScaleAndGoWhenAnyInputLacksThem) {
  Mesh slope;  // a face in the plane x + y = 1
  slope.positions = {{1, 0, 0}, {0, 1, 0}, {1, 0, 1}};
  slope.normals.assign(3, glm::normalize(glm::vec3(1, 1, 0)));
  slope.indices = {0, 1, 2};
  const glm::mat4 squash = trs({0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 4, 1});
  const Mesh m = merge_meshes({{&slope, squash}});
  // The squash turns this edge into (-1,4,0). A normal multiplied by the matrix itself would point
  // along (1,4,0), whose dot product with the edge is 15. The perpendicular direction is
  // (1,1/4,0), which the inverse transpose gives, and it must then be brought back to unit length.
  const glm::vec3 edge = m.positions[1] - m.positions[0];
  EXPECT_NEAR(glm::dot(edge, m.normals[0]), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(m.normals[0]), 1.0f, 1e-5f);

  Mesh bare = triangle();
  bare.normals.clear();
  // Normals survive only if every input has them: one bare mesh drops them all, while the 3 + 3
  // positions stay.
  const Mesh mixed = merge_meshes({{&slope, squash}, {&bare, glm::mat4(1.0f)}});
  EXPECT_EQ(mixed.positions.size(), 6u);
  EXPECT_FALSE(mixed.has_normals());
  EXPECT_TRUE(mixed.normals.empty());

  EXPECT_TRUE(merge_meshes({}).empty());
}

TEST(MergeMeshes, ChildPlacementComesFromTheWholeParentChain) {
  Harness h;
  Object& root = h.create("Root");
  root.set_local_position({0, 0, 10});
  root.set_local_scale({2, 2, 2});
  Object& child = h.create("Child", root.ref());
  child.set_local_position({1, 0, 0});
  child.set_local_rotation(euler_degrees({0, 90, 0}));
  const Mesh cube = *builtin_mesh("cube");
  // The matrix has to include the root's scale and position as well as the child's own placement;
  // the child's origin, for example, lands at (2,0,10).
  const Mesh m = merge_meshes({{&cube, local_to_world(child)}});
  for (size_t i = 0; i < cube.positions.size(); ++i)
    expect_near(m.positions[i], child.transform_point(cube.positions[i]));
}

TEST(BuiltinMeshes, AreUnitSizedAndClosedUnderTheirIndices) {
  for (std::string_view name : builtin_mesh_names()) {
    SCOPED_TRACE(std::string(name));
    const auto mesh = builtin_mesh(name);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->has_normals());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    for (uint32_t i : mesh->indices) EXPECT_LT(i, mesh->positions.size());
    // Half the diagonal of a unit cube is sqrt(3)/2, about 0.86603, so the bound lets a cube's
    // corners pass with a little room for rounding.
    for (const glm::vec3& p : mesh->positions) EXPECT_LE(glm::length(p), 0.8661f);
  }
  EXPECT_FALSE(builtin_mesh("teapot"));
}

TEST(MeshFilter, NamesABuiltInMeshOrHoldsOneGivenByCodeAndReportsUnknownNames) {
  Harness h;
  auto& cube = h.create("Box").add<MeshFilter>();
  cube.mesh_name = "cube";
  // A cube has 8 corners; 24 positions are four for each of its six faces, so that each face can
  // have its own normals.
  EXPECT_EQ(cube.mesh().positions.size(), 24u);
  cube.set_mesh(triangle());
  // The name still says cube, so a mesh given by code takes precedence over it.
  EXPECT_EQ(cube.mesh().positions.size(), 3u);

  Object& original = h.create("Plain");
  original.add<MeshFilter>().set_mesh(triangle());
  Object& copy = h.world().instantiate(original);
  // A mesh set by code has no name to find it by again, so the copy must receive the mesh itself.
  // The source here is a live object, not a template.
  EXPECT_EQ(copy.get<MeshFilter>()->shared_mesh(), original.get<MeshFilter>()->shared_mesh());

  Object& odd = h.create("Odd");
  odd.add<MeshFilter>().mesh_name = "teapot";
  h.frames(1);
  // An unknown name leaves an empty mesh that can still be read, and the log line names the object
  // and the valid choices.
  EXPECT_TRUE(odd.get<MeshFilter>()->mesh().empty());
  EXPECT_TRUE(h.log().contains(
      LogLevel::error,
      "MeshFilter on 'Odd': unknown mesh 'teapot' (built-in meshes: cube, quad, sphere)"));
}

TEST(Renderer, EachCopyHasItsOwnMaterialAndItsTextureOffsetIsAuthored) {
  Harness h;
  ComponentRegistry registry;
  // The registry has to be filled before the scene text is prepared, since the component types
  // named in the text are looked up in it.
  register_engine_components(registry);
  std::vector<ContentError> errors;
  auto scene = prepare_scene_text(R"({"templates": [{"name": "Ocean", "components": [
      {"type": "MeshFilter", "mesh": "quad"},
      {"type": "Renderer", "visible": true,
       "material": {"main_texture": "water", "main_texture_offset": [0, 0.25],
                    "main_texture_scale": [4, 4], "colour": [0, 0.3, 0.8, 1]}},
      {"type": "Visual", "shape": "quad", "size": [100, 100, 1], "colour": [0, 0.3, 0.8, 1]}]}]})",
                                  "ocean.json", ".", registry, errors);
  ASSERT_TRUE(scene) << join_errors(errors);
  build_scene(*scene, h.world());
  Object* tpl = h.world().find_template("Ocean");
  ASSERT_NE(tpl, nullptr);

  Object& a = h.world().instantiate(*tpl);
  Object& b = h.world().instantiate(*tpl);
  // Only the first copy is changed; the second must still show the authored 0.25, which fails if
  // the two share one material.
  a.get<Renderer>()->material.main_texture_offset = {0.0f, 0.75f};
  const Material& mb = b.get<Renderer>()->material;
  EXPECT_EQ(mb.main_texture, "water");
  EXPECT_EQ(mb.main_texture_offset, glm::vec2(0.0f, 0.25f));
  EXPECT_EQ(mb.main_texture_scale, glm::vec2(4.0f, 4.0f));
  EXPECT_EQ(a.get<Renderer>()->material.main_texture_offset, glm::vec2(0.0f, 0.75f));
  EXPECT_EQ(a.get<MeshFilter>()->mesh().positions.size(), 4u);
  EXPECT_EQ(a.get<Visual>()->size, glm::vec3(100, 100, 1));
  h.frames(1);
  // An empty log also shows that the mesh and shape names in the scene were accepted.
  EXPECT_TRUE(h.log().lines().empty());
}

TEST(Visual, AnUnknownShapeIsReportedAtCreation) {
  Harness h;
  // The shape is assigned after add has returned, so the check must come later than add; the frame
  // gives it the chance to run.
  h.create("Blob").add<Visual>().shape = "blob";
  h.frames(1);
  EXPECT_TRUE(h.log().contains(LogLevel::error,
                               "Visual on 'Blob': unknown shape 'blob' (box, sphere, capsule, quad "
                               "or none); drawn as none"));
}

}  // namespace
}  // namespace sky
