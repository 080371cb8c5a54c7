#pragma once
// Every mesh the world draws, on the GPU, each uploaded once: the Visual's shapes and the model
// library's models at start-up, and the meshes of MeshFilters (built-in ones, or merged scenery)
// the first time they are seen, kept while their MeshFilter still holds them. A mesh is named
// by its slot, which the frame's batches are indexed by.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "render/world/gpu_mesh.h"
#include "render/world/model_library.h"

namespace sky {
struct Mesh;
}

namespace skylance_render {

class MeshStore {
 public:
  static constexpr int kNone = -1;

  // Uploads the shapes and every model of the library.
  MeshStore();

  int shape(std::string_view name) const;    // kNone for "none" and unknown shapes
  int model(const ModelEntry& entry) const;  // kNone for a model without a mesh
  // A MeshFilter's mesh, uploaded the first time; kNone for an empty one.
  int mesh(const std::shared_ptr<const sky::Mesh>& mesh);
  // Forgets the MeshFilter meshes nobody holds any more (their slots are reused).
  void release_unused();

  int slots() const { return static_cast<int>(meshes_.size()); }
  const GpuMesh* at(int slot) const { return meshes_[static_cast<size_t>(slot)].get(); }

 private:
  int add(const ModelMesh& mesh, bool two_sided);

  std::vector<std::unique_ptr<GpuMesh>> meshes_;
  int box_ = kNone, sphere_ = kNone, capsule_ = kNone, quad_ = kNone;
  std::map<const ModelEntry*, int> models_;
  struct Held {
    std::weak_ptr<const sky::Mesh> mesh;
    int slot;
  };
  std::map<const sky::Mesh*, Held> held_;
  std::vector<int> free_;
};

// A MeshFilter's mesh as the world renderer draws it: flat-shaded, white paint.
ModelMesh model_mesh_of(const sky::Mesh& mesh);

}  // namespace skylance_render
