#pragma once
// The loading screens' progress bar: a scene load reports 0 to 0.9 while it is prepared, so the
// bar is full from 0.9 on, while the prepared scene waits to be let in.

#include "engine/ui/image.h"

namespace skylance {

inline void show_load_progress(const sky::Ref<sky::Image>& bar, float progress) {
  if (bar) bar->set_fill_amount(progress / 0.9f);  // clamped to 0..1 by the image
}

}  // namespace skylance
