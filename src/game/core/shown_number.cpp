#include "game/core/shown_number.h"

#include <bit>

#include "engine/ui/number_text.h"

namespace skylance {

void ShownNumber::show(sky::Label& label, float value) {
  // The bits, not ==: 0 and -0 have different texts, and a NaN is never equal to itself.
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  if (bits_ != bits) {
    bits_ = bits;
    text_ = sky::shortest_text(value);
  }
  if (label.text != text_) label.set_text(text_);
}

}  // namespace skylance
