#pragma once
// Holds the mesh an object draws. Content names a built-in mesh ("cube", "quad", "sphere");
// code can give any mesh with set_mesh. The mesh is shared: copies of the object (and everyone
// holding shared_mesh()) see the same one until someone sets a new mesh.

#include <memory>
#include <string>

#include "engine/core/object_world.h"
#include "engine/render/mesh.h"

namespace sky {

class MeshFilter : public Component {
  SKY_COMPONENT(MeshFilter)
 public:
  std::string mesh_name;  // a built-in mesh; "" for none. Ignored once set_mesh was called.

  // The mesh drawn; empty when none is named or the name is unknown.
  const Mesh& mesh() const;
  std::shared_ptr<const Mesh> shared_mesh() const;
  void set_mesh(Mesh mesh);
  void set_shared_mesh(std::shared_ptr<const Mesh> mesh);

  void reflect(Fields& f) override;
  // Reports an unknown mesh name once, with the built-in names.
  void on_create() override;

 private:
  // Built from mesh_name on first use: content fills the field after construction.
  mutable std::shared_ptr<const Mesh> mesh_;
  mutable std::string built_from_;
  bool set_by_code_ = false;
};

}  // namespace sky
