#include "game/core/Panels.h"

namespace skylance {

void set_shown(const sky::Ref<sky::Object>& panel, bool shown) {
  if (panel) panel->set_active(shown);
}

void show_only(const sky::Ref<sky::Object>& panel,
               std::initializer_list<const sky::Ref<sky::Object>*> others) {
  // Hide first: a panel listed among the others as well ends up shown.
  for (const sky::Ref<sky::Object>* other : others) set_shown(*other, false);
  set_shown(panel, true);
}

}  // namespace skylance
