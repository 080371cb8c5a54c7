#pragma once
// Generates a path's waypoints when the path copy is created: one marker per anchor, as children
// of its own object, so a path has every waypoint before the first enemy of its wave looks for it.
// The first waypoint is the generator's own position; each later one takes its anchor's y and z
// and a random x between the two limits' x.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/world/world.h"

namespace skylance {

class WaypoinsGenerator : public sky::Component {
  SKY_COMPONENT(WaypoinsGenerator)
 public:
  std::vector<sky::Ref<sky::Object>> AnchorPoints;  // one waypoint per entry
  sky::Ref<sky::Object> waypoint;                   // template of the marker copied
  sky::Ref<sky::Object> LimitOne;                   // its x is one end of the x range
  sky::Ref<sky::Object> LimitTwo;                   // its x is the other end

  void reflect(sky::Fields& f) override;
  void on_create() override;

 private:
  glm::vec3 position{0.0f};  // the last position generated for anchors 1 and up
};

}  // namespace skylance
