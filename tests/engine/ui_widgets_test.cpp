// What the drawn widgets hold: rich text runs and plain text, image fill.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/ui_components.h"

namespace sky {
namespace {

// Checks the widgets through what a caller can read back: the plain text and styled runs of rich
// text, the fill of an image, and the names that widget types report by reflection. The plain text
// and fill tests walk tables pairing an input with its result, while the style test calls the
// parser directly with a base colour and size. The last test fills a registry, creates widgets by
// type name and compares what they reflect.
TEST(RichLabel, PlainTextDropsKnownTagsAndKeepsEverythingElse) {
  struct Case {
    const char* text;
    const char* plain;
  };
  // A tag with an unknown name or a rejected value stays in the text together with its closing
  // tag, but an unclosed valid tag is still dropped. In "<<b>x</b>" only the second "<" opens a
  // tag, so "<x" remains.
  const Case cases[] = {
      {"Score <b>1500</b>", "Score 1500"},
      {"<color=#ff0000>Boss</color> ahead", "Boss ahead"},
      {"<color=\"#00ff0080\">half green</color>", "half green"},
      {"<size=48><i>BIG</i></size>", "BIG"},
      {"<b><color=#ffffff>nested</color></b>", "nested"},
      {"3 < 4 and 5 > 2", "3 < 4 and 5 > 2"},
      {"<<b>x</b>", "<x"},
      {"a <u>not ours</u>", "a <u>not ours</u>"},
      {"bad <color=red>colour</color>", "bad <color=red>colour</color>"},
      {"bad <size=-3>size</size>", "bad <size=-3>size</size>"},
      {"stray </b> close", "stray </b> close"},
      {"unclosed <b>bold", "unclosed bold"},
      {"open <b", "open <b"},
      {"", ""},
  };
  for (const Case& c : cases) {
    Harness h;
    auto& label = h.create("L").add<RichLabel>();
    label.set_text(c.text);
    EXPECT_EQ(label.plain_text(), c.plain) << "for " << c.text;
    EXPECT_EQ(label.text, c.text) << "the authored text is kept";
  }
}

TEST(RichLabel, RunsCarryTheStyleOfEachStretch) {
  const glm::vec4 white{1.0f}, red{1, 0, 0, 1};
  // "there" takes red and 50 from the inner tags and bold from the outer one. Nothing lies between
  // "</b>" and "<b>", so no empty run is expected there.
  const auto runs = parse_rich_text(
      "Hi <b>you <color=#ff0000><size=50>there</size></color></b><b>!</b>", white, 30);
  const std::vector<TextRun> want{
      {"Hi ", white, 30, false, false},
      {"you ", white, 30, true, false},
      {"there", red, 50, true, false},
      {"!", white, 30, true, false},
  };
  EXPECT_EQ(runs, want);
}

TEST(Image, FillAmountStaysBetweenZeroAndOne) {
  Harness h;
  auto& bar = h.create("Bar").add<Image>();
  // Comparisons with NaN are false, so a clamp made only of range checks could let it through;
  // both paths must give 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float written;
    float fill;
  };
  for (const Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{nan, 0.0f}}) {
    bar.set_fill_amount(c.written);
    EXPECT_EQ(bar.fill_amount, c.fill) << "set " << c.written;
    bar.fill_amount = c.written;  // a direct write is clamped where it is drawn
    EXPECT_EQ(bar.fill(), c.fill) << "direct " << c.written;
  }
}

// Content files name the widget types and their fields; a rename must show up here.
TEST(UiComponents, EveryWidgetTypeIsRegisteredWithItsContentFieldNames) {
  // Collects names in the order reflect() reports them, with "()" marking operations, so a
  // reordered or added member fails the comparison too.
  class Names : public Fields {
   public:
    std::vector<std::string> names;
    void field(std::string_view name, const Field&) override { names.emplace_back(name); }
    void operation(std::string_view name, const Operation&) override {
      names.push_back(std::string(name) + "()");
    }
  };
  struct Case {
    const char* type;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"RectTransform", {"anchor_min", "anchor_max", "position", "size", "pivot"}},
      {"Label", {"text", "colour", "font_size", "alignment", "outline", "set_text()"}},
      {"RichLabel", {"text", "colour", "font_size", "alignment", "set_text()"}},
      {"Image",
       {"sprite", "colour", "fill_amount", "fill_method", "raycast_target", "set_fill_amount()"}},
      {"Slider",
       {"value", "min_value", "max_value", "whole_numbers", "interactable", "on_value_changed",
        "set_value()"}},
      {"Button", {"interactable", "on_click"}},
      {"Dropdown", {"options", "value", "interactable", "on_value_changed", "set_value()"}},
  };
  ComponentRegistry registry;
  register_ui_components(registry);
  for (const Case& c : cases) {
    auto made = registry.create(c.type);
    // A fatal check, because the lines below dereference the component; a failure here also skips
    // the remaining rows.
    ASSERT_NE(made, nullptr) << c.type;
    EXPECT_EQ(made->type_name(), c.type);
    Names names;
    made->reflect(names);
    EXPECT_EQ(names.names, c.fields) << c.type;
  }
}

}  // namespace
}  // namespace sky
