/*
 * Owns the GPU meshes and hands out integer slots for them. Shapes and library models take their
 * slots in the constructor and keep them, while MeshFilter meshes are looked up by address and
 * watched through weak handles, so the store never keeps one alive. Freed slots go on a list that
 * add() empties before it lengthens the vector, so existing slot numbers stay put.
 */
#include "render/world/mesh_store.h"

#include "engine/render/mesh.h"
#include "render/world/model_builder.h"

namespace skylance_render {

MeshStore::MeshStore() {
  box_ = add(shape_mesh("box"), false);
  sphere_ = add(shape_mesh("sphere"), false);
  capsule_ = add(shape_mesh("capsule"), false);
  quad_ = add(shape_mesh("quad"), false);  // built with a face each way
  for (const ModelEntry* entry : all_models())
    models_[entry] = entry->build ? add(entry->build(nullptr), false) : kNone;
}

int MeshStore::add(const ModelMesh& mesh, bool two_sided) {
  if (!free_.empty()) {
    const int slot = free_.back();
    free_.pop_back();
    meshes_[static_cast<size_t>(slot)] = std::make_unique<GpuMesh>(mesh, two_sided);
    return slot;
  }
  meshes_.push_back(std::make_unique<GpuMesh>(mesh, two_sided));
  return static_cast<int>(meshes_.size()) - 1;
}

int MeshStore::shape(std::string_view name) const {
  if (name == "box") return box_;
  if (name == "sphere") return sphere_;
  if (name == "capsule") return capsule_;
  if (name == "quad") return quad_;
  return kNone;
}

int MeshStore::model(const ModelEntry& entry) const {
  const auto it = models_.find(&entry);
  return it == models_.end() ? kNone : it->second;
}

int MeshStore::mesh(const std::shared_ptr<const sky::Mesh>& mesh) {
  if (!mesh || mesh->empty()) return kNone;
  auto it = held_.find(mesh.get());
  // The same address may be a new mesh once the old one is gone: the weak handle tells.
  if (it != held_.end() && it->second.mesh.lock() == mesh) return it->second.slot;
  // The entry belongs to a mesh that is gone. Its slot goes on the free list and add() takes it
  // straight back, replacing the old GPU mesh.
  if (it != held_.end()) {
    free_.push_back(it->second.slot);
    held_.erase(it);
  }
  // Content meshes are wound either way (merged scenery keeps its parts' windings).
  const int slot = add(model_mesh_of(*mesh), true);
  held_[mesh.get()] = {mesh, slot};
  return slot;
}

void MeshStore::release_unused() {
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->second.mesh.expired()) {
      // The slot stays in the vector as null, so at() returns null for it until add() fills it
      // again.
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
  out.vertices.reserve(mesh.positions.size());
  for (const glm::vec3& p : mesh.positions) out.vertices.push_back({p, paint(1, 1, 1)});
  out.indices = mesh.indices;
  return out;
}

}  // namespace skylance_render
