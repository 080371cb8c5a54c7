#include "game/scenery/MeshCombiner.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace skylance {

void MeshCombiner::on_start() {
  sky::Object& self = object();
  auto* own = self.get<sky::MeshFilter>();
  if (!own) {
    // Merging would have nowhere to go; leave the scenery as authored rather than hide it.
    log().error("MeshCombiner on '" + self.path() +
                "': the object has no MeshFilter to merge into");
    return;
  }

  // Own filter first, then the active descendants', depth first.
  std::vector<sky::MeshFilter*> filters;
  self.get_all_in_children(filters);

  std::vector<std::shared_ptr<const sky::Mesh>> meshes;  // kept alive until merged
  std::vector<std::pair<const sky::Mesh*, glm::mat4>> entries;
  meshes.reserve(filters.size());
  entries.reserve(filters.size());
  for (sky::MeshFilter* filter : filters) {
    meshes.push_back(filter->shared_mesh());
    entries.emplace_back(meshes.back().get(), sky::local_to_world(filter->object()));
    filter->object().set_active(false);
  }

  own->set_mesh(sky::merge_meshes(entries));
  self.set_active(true);
  self.set_position({0.0f, 0.0f, 0.0f});
  self.set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  self.set_local_scale({1.0f, 1.0f, 1.0f});
}

}  // namespace skylance
