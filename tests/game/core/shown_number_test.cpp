// A number shown on a label every frame: the label reads as if the number were written afresh
// each time, whatever wrote the label in between.

#include "game/core/shown_number.h"

#include <gtest/gtest.h>

namespace skylance {
namespace {

TEST(ShownNumber, TheLabelAlwaysShowsTheLastValueWrittenWhateverChangedItBetween) {
  struct Step {
    const char* name;
    const char* written_by_others;  // the label's text before the write; nullptr: left as is
    float value;
    const char* shown;
  };
  const Step steps[] = {
      {"the first value", nullptr, 3.0f, "3"},
      {"unchanged", nullptr, 3.0f, "3"},
      {"a new value", nullptr, 2.0f, "2"},
      {"a fraction", nullptr, 2.5f, "2.5"},
      {"back to an earlier value", nullptr, 3.0f, "3"},
      {"the label rewritten, the value unchanged", "Rockets", 3.0f, "3"},
      {"the label emptied, the value unchanged", "", 3.0f, "3"},
      {"zero after its negative", nullptr, -0.0f, "0"},
  };
  sky::Label label;
  ShownNumber shown;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.written_by_others) label.text = s.written_by_others;
    shown.show(label, s.value);
    EXPECT_EQ(label.text, s.shown);
  }
}

}  // namespace
}  // namespace skylance
