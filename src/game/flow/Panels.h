#pragma once
// Showing and hiding panels: menus switch screens by activating one object and deactivating the
// others. Unset panels are skipped, so a menu authored without one of them still works.

#include <initializer_list>

#include "engine/core/world.h"

namespace skylance {

void set_shown(const sky::Ref<sky::Object>& panel, bool shown);
// Shows `panel` and hides every one of `others`.
void show_only(const sky::Ref<sky::Object>& panel,
               std::initializer_list<const sky::Ref<sky::Object>*> others);

}  // namespace skylance
