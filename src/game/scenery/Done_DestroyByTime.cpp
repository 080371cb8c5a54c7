/*
 * Makes the copy before scheduling its own removal, so the copy takes the pose held at start.
 */
#include "game/scenery/Done_DestroyByTime.h"

namespace skylance {

void Done_DestroyByTime::on_start() {
  sky::Object& self = object();
  if (const sky::Object* hits = Hits.get())
    world().instantiate(*hits, self.position(), self.rotation());
  world().destroy(self, lifetime);
}

}  // namespace skylance
