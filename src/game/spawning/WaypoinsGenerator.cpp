#include "game/spawning/WaypoinsGenerator.h"

namespace skylance {

void WaypoinsGenerator::reflect(sky::Fields& f) {
  f("AnchorPoints", AnchorPoints);
  f("waypoint", waypoint);
  f("LimitOne", LimitOne);
  f("LimitTwo", LimitTwo);
  f("position", position);
  f.need_set("waypoint");
  f.need_set("LimitOne");
  f.need_set("LimitTwo");
}

void WaypoinsGenerator::on_create() {
  if (!waypoint) {
    log().warning("WaypoinsGenerator on '" + object().path() + "' has no waypoint template");
    return;
  }
  const sky::Ref<sky::Object> self = object_ref();
  for (size_t i = 0; i < AnchorPoints.size(); ++i) {
    glm::vec3 at = object().position();  // the first anchor's own position is not used
    if (i > 0) {
      // An anchor or limit left unset (only possible when built in code) gives no waypoint.
      if (!AnchorPoints[i] || !LimitOne || !LimitTwo) continue;
      const glm::vec3 anchor = AnchorPoints[i]->position();
      position = {world().random().range(LimitOne->position().x, LimitTwo->position().x), anchor.y,
                  anchor.z};
      at = position;
    }
    world().instantiate(*waypoint, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), self);
  }
}

}  // namespace skylance
