#include "game/scenery/CanvasLookAt.h"

namespace skylance {

void CanvasLookAt::on_frame() {
  // Looked up each frame: the camera may change between scenes or be replaced.
  const sky::Object* camera = world().find_with_tag("MainCamera");
  if (!camera) return;
  sky::Object& self = object();
  self.look_at(self.position() + camera->forward(), camera->up());
}

}  // namespace skylance
