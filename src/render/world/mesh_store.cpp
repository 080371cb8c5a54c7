#include "render/world/mesh_store.h"

#include <glm/geometric.hpp>
#include <utility>

#include "engine/render/mesh.h"
#include "render/world/model_builder.h"

namespace skylance_render {

MeshStore::MeshStore() {
  box_ = add(shape_mesh("box"));
  sphere_ = add(shape_mesh("sphere"));
  capsule_ = add(shape_mesh("capsule"));
  quad_ = add(shape_mesh("quad"));
  for (const ModelSpec* spec : all_models())
    models_.push_back(spec->build ? add(spec->build(nullptr)) : kNone);
}

int MeshStore::add(const ModelMesh& mesh) {
  if (!free_.empty()) {
    const int slot = free_.back();
    free_.pop_back();
    meshes_[static_cast<size_t>(slot)] = std::make_unique<GpuMesh>(mesh);
    return slot;
  }
  meshes_.push_back(std::make_unique<GpuMesh>(mesh));
  return static_cast<int>(meshes_.size()) - 1;
}

int MeshStore::shape(std::string_view name) const {
  if (name == "box") return box_;
  if (name == "sphere") return sphere_;
  if (name == "capsule") return capsule_;
  if (name == "quad") return quad_;
  return kNone;
}

int MeshStore::model(const ModelSpec& spec) const {
  const auto& all = all_models();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == &spec) return models_[i];
  return kNone;
}

int MeshStore::mesh(const std::shared_ptr<const sky::Mesh>& mesh) {
  if (!mesh || mesh->empty()) return kNone;
  auto it = held_.find(mesh.get());
  // The same address may be a new mesh once the old one is gone: the weak handle tells.
  if (it != held_.end() && it->second.mesh.lock() == mesh) return it->second.slot;
  if (it != held_.end()) {
    free_.push_back(it->second.slot);
    held_.erase(it);
  }
  const int slot = add(model_mesh_of(*mesh));
  held_[mesh.get()] = {mesh, slot};
  return slot;
}

void MeshStore::release_unused() {
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->second.mesh.expired()) {
      meshes_[static_cast<size_t>(it->second.slot)].reset();
      free_.push_back(it->second.slot);
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
}

ModelMesh model_mesh_of(const sky::Mesh& mesh) {
  ModelMesh out;
  out.vertices.reserve(mesh.indices.size());
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    glm::vec3 p[3] = {mesh.positions[mesh.indices[i]], mesh.positions[mesh.indices[i + 1]],
                      mesh.positions[mesh.indices[i + 2]]};
    glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float length = glm::length(n);
    if (length < 1e-12f) continue;
    n /= length;
    // A mesh with normals says which side is out (without, the winding does); the triangle is
    // wound to agree, as the models are.
    if (mesh.has_normals() && glm::dot(n, mesh.normals[mesh.indices[i]]) < 0.0f) {
      n = -n;
      std::swap(p[1], p[2]);
    }
    for (const glm::vec3& q : p) {
      out.indices.push_back(static_cast<uint32_t>(out.vertices.size()));
      out.vertices.push_back({q, n, paint(1, 1, 1)});
    }
  }
  return out;
}

}  // namespace skylance_render
