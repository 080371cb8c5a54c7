/*
 * Supplies an object's mesh, either built from its name on first request and then cached, or given
 * by code, which takes over from the name for good.
 */
#include "engine/render/mesh_filter.h"

#include <algorithm>

namespace sky {

void MeshFilter::reflect(Fields& f) {
  f("mesh", mesh_name);
}

std::shared_ptr<const Mesh> MeshFilter::shared_mesh() const {
  // Renaming makes built_from_ differ and forces a rebuild. An unknown name caches an empty mesh,
  // so it is not looked up again at each call.
  if (!set_by_code_ && (!mesh_ || built_from_ != mesh_name)) {
    auto m = builtin_mesh(mesh_name);
    mesh_ = std::make_shared<const Mesh>(m ? std::move(*m) : Mesh{});
    built_from_ = mesh_name;
  }
  return mesh_;
}

const Mesh& MeshFilter::mesh() const {
  return *shared_mesh();
}

void MeshFilter::set_mesh(Mesh mesh) {
  set_shared_mesh(std::make_shared<const Mesh>(std::move(mesh)));
}

void MeshFilter::set_shared_mesh(std::shared_ptr<const Mesh> mesh) {
  // Null becomes an empty mesh, because mesh() dereferences the pointer without a check.
  mesh_ = mesh ? std::move(mesh) : std::make_shared<const Mesh>();
  set_by_code_ = true;
}

void MeshFilter::on_create() {
  // By name: building the mesh only to see whether it exists would cost every copy a mesh.
  const std::vector<std::string_view> builtins = builtin_mesh_names();
  if (set_by_code_ || mesh_name.empty() ||
      std::find(builtins.begin(), builtins.end(), mesh_name) != builtins.end())
    return;
  std::string names;
  for (std::string_view n : builtins) names += (names.empty() ? "" : ", ") + std::string(n);
  log().error("MeshFilter on '" + object().path() + "': unknown mesh '" + mesh_name +
              "' (built-in meshes: " + names + ")");
}

}  // namespace sky
