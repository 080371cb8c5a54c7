#pragma once
// Triangle meshes: positions, optional normals (one per position) and indices, three per
// triangle. A small built-in set serves content ("cube", "quad", "sphere").

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace sky {

class Object;

struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // empty, or one per position
  std::vector<uint32_t> indices;   // three per triangle

  bool empty() const { return positions.empty(); }
  bool has_normals() const { return !normals.empty() && normals.size() == positions.size(); }
};

// One mesh from several, each with its matrix applied to its positions (and the matching normal
// matrix to its normals); indices are offset to the merged positions. The result has normals
// only when every input has them. Null entries are skipped. Limits: 2^32 - 1 vertices.
Mesh merge_meshes(const std::vector<std::pair<const Mesh*, glm::mat4>>& entries);

// The built-in meshes, all of unit size centred on the origin: "cube" (side 1, 24 vertices so
// each face has its own normals), "quad" (1×1 in the x-y plane, facing -z), "sphere" (diameter 1).
// Nothing for other names.
std::optional<Mesh> builtin_mesh(std::string_view name);
std::vector<std::string_view> builtin_mesh_names();

// The object's local-to-world matrix: every local scale, rotation and position up the parent
// chain, so non-uniform scales under rotations come out exactly.
glm::mat4 local_to_world(const Object& object);

}  // namespace sky
