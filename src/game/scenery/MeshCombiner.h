#pragma once
// Turns a group of static scenery meshes into one drawn mesh before the first frame: the meshes
// of its own object and of its active descendants are merged, in world coordinates, into its own
// mesh filter; the source objects stay in the scene, inactive, and the combiner is put back at
// the origin with no rotation and unit scale so the merged mesh is drawn where its parts were.

#include "engine/world/world.h"

namespace skylance {

class MeshCombiner : public sky::Component {
  SKY_COMPONENT(MeshCombiner)
 public:
  void on_start() override;
};

}  // namespace skylance
