#pragma once
// A number a label shows every frame, formatted only when it changes: the same text as writing
// sky::shortest_text(value) each frame, without making the string again for an unchanged value.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/label.h"

namespace skylance {

class ShownNumber {
 public:
  // Writes `value`'s shortest text into `label` (the label keeps it if it already shows it).
  void show(sky::Label& label, float value);

 private:
  std::optional<uint32_t> bits_;  // of the value text_ was made from; none before the first
  std::string text_;
};

}  // namespace skylance
