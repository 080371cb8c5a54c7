#pragma once
// Removes a path copy once no enemy of its kinds is left anywhere in the scene. Each frame, for
// every kind whose flag is set, it looks for active objects with that kind's tag; when there are
// none it asks for its own object to be destroyed after that kind's delay. The request is made
// again every such frame (the earliest wins) and is never withdrawn: enemies of the kind that
// arrive in the meantime do not save the path. With no flag set nothing is ever removed.

#include <vector>

#include "engine/world/world.h"

namespace skylance {

class WaypointRemover : public sky::Component {
  SKY_COMPONENT(WaypointRemover)
 public:
  bool Minidrone = false;   // "Minidrone" objects hold off the removal (5 s after the last)
  bool Helicopter = false;  // "Helicopter" objects (2 s)
  bool Airjet = false;      // "Airjet" objects (2 s)

  void reflect(sky::Fields& f) override;
  void on_frame() override;

 private:
  // The result of the last search for each kind.
  std::vector<sky::Ref<sky::Object>> minidrone;
  std::vector<sky::Ref<sky::Object>> helicopter;
  std::vector<sky::Ref<sky::Object>> airjet;
};

}  // namespace skylance
