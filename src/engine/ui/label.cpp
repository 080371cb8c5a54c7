/*
 * Lists the label's stored fields and exposes set_text as a named operation.
 */
#include "engine/ui/label.h"

namespace sky {

void Label::reflect(Fields& f) {
  f("text", text);
  f("colour", colour);
  f("font_size", font_size);
  f("alignment", alignment);
  f("outline", outline);
  f.op("set_text", &Label::set_text);
}

}  // namespace sky
