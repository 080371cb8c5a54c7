#pragma once
// Showing and hiding objects: panels, buttons and icons are shown by activating their object.
// Unset references are skipped, so content authored without one of them still works.

#include <initializer_list>

#include "engine/world/world.h"

namespace skylance {

void set_shown(const sky::Ref<sky::Object>& panel, bool shown);
// Shows `panel` and hides every one of `others`.
void show_only(const sky::Ref<sky::Object>& panel,
               std::initializer_list<const sky::Ref<sky::Object>*> others);

}  // namespace skylance
