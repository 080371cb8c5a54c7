// Pointer routing to widgets and touch areas, and what buttons, sliders and dropdowns do with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/world/world.h"

namespace sky {
namespace {

// A touch area that writes "name:phase@x,y" for each pointer event it gets.
class Pad : public PointerArea {
  SKY_COMPONENT(Pad)
 public:
  // Must be set before the first event, because note() uses it without a null check; pad() does
  // that. Pads made there share the fixture's vector, so entries from different pads stand in the
  // order they happened.
  std::vector<std::string>* journal = nullptr;
  void note(const char* phase, const PointerEvent& e) {
    // An entry is the name, the phase, the pointer id and x cut to an integer, as in
    // "Left:drag0@700". y is not written, so events that differ only in y give equal entries.
    journal->push_back(object().name() + ":" + phase + std::to_string(e.id) + "@" +
                       std::to_string(static_cast<int>(e.position.x)));
  }
  void on_pointer_down(const PointerEvent& e) override { note("down", e); }
  void on_pointer_drag(const PointerEvent& e) override { note("drag", e); }
  void on_pointer_up(const PointerEvent& e) override { note("up", e); }
};

// Keeps the deltas of drags only; presses and releases leave nothing in the vector.
class DeltaPad : public PointerArea {
  SKY_COMPONENT(DeltaPad)
 public:
  std::vector<glm::vec2> deltas;
  void on_pointer_drag(const PointerEvent& e) override { deltas.push_back(e.delta); }
};

// The target of the bindings under test.
class Counter : public Component {
  SKY_COMPONENT(Counter)
 public:
  int total = 0;
  std::vector<float> volumes;
  std::vector<int> picks;
  void Add(int n) { total += n; }
  void SetVolume(float v) { volumes.push_back(v); }
  void Pick(int i) { picks.push_back(i); }
  // The strings here are what bindings look operations up by, so they must match the names the
  // tests put in their bindings. A binding reaches this component through its object, the type
  // name "Counter" and one of these strings.
  void reflect(Fields& f) override {
    f.op("Add", &Counter::Add);
    f.op("SetVolume", &Counter::SetVolume);
    f.op("Pick", &Counter::Pick);
  }
};

// Widgets are laid out from the bottom-left corner so that reference pixels are screen pixels
// on the default 1920x1080 screen.
class PointerRouting : public ::testing::Test {
 protected:
  // Takes min in screen pixels even for a child, so tests can compare widget and pointer positions
  // directly. A parent must have a RectTransform, because it is used without a check.
  Object& area(const std::string& name, glm::vec2 min, glm::vec2 size, Ref<Object> parent = {}) {
    Object& o = h.create(name, parent);
    auto& r = o.add<RectTransform>();
    // With both anchors and the pivot at the bottom-left corner, position is the widget's own min
    // corner and size is its plain width and height.
    r.anchor_min = r.anchor_max = r.pivot = {0.0f, 0.0f};
    r.position = min;
    r.size = size;
    // A child's position counts from its parent's corner. Inner, asked for at (120, 120) inside
    // Back at (100, 100), is stored as (20, 20).
    if (parent) r.position -= parent->get<RectTransform>()->canvas_rect().min;
    return o;
  }
  Pad& pad(const std::string& name, glm::vec2 min, glm::vec2 size) {
    auto& p = area(name, min, size).add<Pad>();
    p.journal = &journal;
    return p;
  }
  // Each click adds amount to counter.total. Tests with several buttons give them different
  // amounts, such as 1, 10 and 100, so the total tells which one was clicked.
  Button& counting_button(const std::string& name, glm::vec2 min, int amount,
                          Ref<Object> parent = {}) {
    auto& b = area(name, min, {100, 100}, parent).add<Button>();
    b.on_click.push_back({counter_object.ref(), "Counter", "Add", amount});
    return b;
  }
  // Press and release at one point.
  void tap(glm::vec2 p, int id = 0) {
    h.press(id, p);
    h.release(id, p);
  }

  // Members are initialised in declaration order: counter_object is created through h, and counter
  // is added to counter_object, so these must keep their order.
  Harness h;
  std::vector<std::string> journal;
  Object& counter_object = h.create("Counter");
  Counter& counter = counter_object.add<Counter>();
};

TEST_F(PointerRouting, TheOwnerOfAPressKeepsItsDragsAndReleaseOffItsRect) {
  pad("Left", {0, 0}, {500, 500});
  pad("Right", {600, 0}, {500, 500});
  h.press(0, {100, 100});
  h.drag(0, {700, 100});      // over the other pad
  h.release(0, {1500, 900});  // over nothing
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Left:down0@100", "Left:drag0@700", "Left:up0@1500"}));
  // Once released, the pointer belongs to no one: a stray drag reaches nobody.
  h.drag(0, {100, 100});
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(PointerRouting, TwoPointersAtOnceEachKeepTheirOwnWidget) {
  pad("Steer", {0, 0}, {500, 500});
  pad("Fire", {600, 0}, {500, 500});
  // All six events are handed to the world before the single frame runs. The journal must still
  // list them in call order, with the two fingers interleaved.
  h.world().pointer_down(1, {100, 100});
  h.world().pointer_down(2, {700, 100});
  h.world().pointer_drag(1, {800, 100});  // finger 1 slides over the fire area: still steering
  h.world().pointer_up(2, {700, 100});
  h.world().pointer_drag(1, {50, 100});
  h.world().pointer_up(1, {50, 100});
  h.frames(1);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Steer:down1@100", "Fire:down2@700", "Steer:drag1@800",
                                      "Fire:up2@700", "Steer:drag1@50", "Steer:up1@50"}));
}

TEST_F(PointerRouting, APointerDeltaIsTheMovementSinceItsPreviousEvent) {
  auto& p = area("Pad", {0, 0}, {500, 500}).add<DeltaPad>();
  h.press(0, {100, 100});
  h.drag(0, {130, 90});
  h.drag(0, {130, 150});
  // The second delta is taken from the previous drag at (130, 90), giving (0, 60). Measured from
  // the press it would be (30, 50).
  EXPECT_EQ(p.deltas, (std::vector<glm::vec2>{{30, -10}, {0, 60}}));
}

// The button covers 100 to 200 on both axes, so (400, 400) is off it and (120, 180) is on it. The
// total carries over between the steps, so a step without a click expects the old number.
TEST_F(PointerRouting, AButtonClicksOnlyOnAReleaseOverItself) {
  counting_button("Ok", {100, 100}, 1);
  tap({150, 150});
  EXPECT_EQ(counter.total, 1);

  h.press(0, {150, 150});
  h.drag(0, {400, 400});
  h.release(0, {400, 400});
  EXPECT_EQ(counter.total, 1) << "released off the button";

  h.press(0, {150, 150});
  h.drag(0, {400, 400});
  h.drag(0, {120, 180});
  h.release(0, {120, 180});
  EXPECT_EQ(counter.total, 2) << "slid off and back before the release";

  h.press(0, {400, 400});
  h.release(0, {150, 150});
  EXPECT_EQ(counter.total, 2) << "pressed elsewhere: the button never took the pointer";
}

TEST_F(PointerRouting, TheTopMostOfOverlappingWidgetsTakesThePress) {
  // Later siblings and children are drawn over earlier ones.
  Button& back = counting_button("Back", {100, 100}, 1);
  // Back spans x 100 to 200 and Front 150 to 250. The tap at (175, 150) is inside both, and only
  // Front's 10 is added.
  counting_button("Front", {150, 100}, 10);
  tap({175, 150});
  EXPECT_EQ(counter.total, 10);

  // Inner covers 120 to 220 on both axes. (130, 130) is in Back and Inner and adds 100; (160, 130)
  // is in all three and adds Front's 10.
  counting_button("Inner", {120, 120}, 100, back.object_ref());
  tap({130, 130});
  EXPECT_EQ(counter.total, 110) << "a child of Back is over Back but under its later sibling";
  tap({160, 130});
  EXPECT_EQ(counter.total, 120) << "Front, drawn after Back's whole subtree, covers Inner";
}

TEST_F(PointerRouting, InactiveDisabledOrNonInteractableButtonsNeverClick) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, which is what lets them convert to this plain
    // function pointer.
    void (*spoil)(Button&);
    int beneath;  // clicks of the button underneath
  };
  const Case cases[] = {
      {"inactive object", [](Button& b) { b.object().set_active(false); }, 1},
      {"disabled component", [](Button& b) { b.enabled = false; }, 1},
      // Not interactable: it still covers what is beneath, as a greyed-out control does.
      {"not interactable", [](Button& b) { b.interactable = false; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, so the total starts at 0 and buttons from an earlier case
    // cannot take the press.
    Harness local;
    auto& target = local.create("Counter").add<Counter>();
    auto make = [&](const char* name, int amount) -> Button& {
      Object& o = local.create(name);
      // The size stays at its default, so that default must reach more than 50 pixels each way
      // from (100, 100) for the press at (150, 150) to land.
      auto& r = o.add<RectTransform>();
      r.anchor_min = r.anchor_max = r.pivot = {0, 0};
      r.position = {100, 100};
      auto& b = o.add<Button>();
      b.on_click.push_back({target.object_ref(), "Counter", "Add", amount});
      return b;
    };
    // Creation order matters: Top comes second, so it is drawn over Beneath and is the first
    // candidate for the press.
    make("Beneath", 1);
    Button& top = make("Top", 100);
    c.spoil(top);
    local.press(0, {150, 150});
    local.release(0, {150, 150});
    EXPECT_EQ(target.total, c.beneath);
    // A direct click() is refused as well, and the unchanged total below shows that it ran no
    // binding.
    EXPECT_FALSE(top.click());
    EXPECT_EQ(target.total, c.beneath);
  }
}

TEST_F(PointerRouting, AButtonDeactivatedWhileHeldDoesNotClickWhenShownAgain) {
  Button& b = counting_button("Ok", {100, 100}, 1);
  h.press(0, {150, 150});
  EXPECT_TRUE(b.pressed());
  // The release arrives while the button is inactive. It is shown again only afterwards, so the
  // checks prove that the old press was forgotten and not merely hidden.
  b.object().set_active(false);
  h.release(0, {150, 150});
  b.object().set_active(true);
  h.frames(1);
  EXPECT_EQ(counter.total, 0);
  EXPECT_FALSE(b.pressed());
}

TEST_F(PointerRouting, ImagesTakePressesOnlyAsRaycastTargetsAndNeverFromTheirOwnButton) {
  // Covers all three tap points below, so a press that gets through the widget in front adds two
  // entries, a down and an up. The count staying at 2 means the press was stopped.
  pad("Behind", {0, 0}, {1000, 1000});
  // A decorative image over the pad lets presses through.
  area("Decor", {0, 0}, {300, 300}).add<Image>();
  tap({50, 50});
  ASSERT_EQ(journal.size(), 2u);

  // A raycast-target panel shields the pad.
  area("Panel", {400, 0}, {300, 300}).add<Image>().raycast_target = true;
  tap({450, 50});
  EXPECT_EQ(journal.size(), 2u);

  // A button's own background, added after the button and a raycast target, leaves it the press.
  Button& b = counting_button("Ok", {800, 0}, 1);
  b.object().add<Image>().raycast_target = true;
  tap({850, 50});
  EXPECT_EQ(counter.total, 1);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(PointerRouting, AButtonCallsItsBindingsWithTheirArgumentsThenItsListeners) {
  Button& b = counting_button("Ok", {100, 100}, 5);
  b.on_click.push_back({counter_object.ref(), "Counter", "Add", 2});
  std::vector<int> seen;
  // Records the total at the moment the listener runs. Each tap adds 5 + 2, so seeing 7 and then
  // 14 means both bindings had already run.
  b.listeners.add([&] { seen.push_back(counter.total); });
  tap({150, 150});
  tap({150, 150});
  EXPECT_EQ(counter.total, 14);
  EXPECT_EQ(seen, (std::vector<int>{7, 14})) << "listeners run after the bindings";

  // A copy keeps the authored bindings but not the run-time listeners.
  Object& copy = h.world().instantiate(b.object());
  ASSERT_NE(copy.get<Button>(), nullptr);
  EXPECT_EQ(copy.get<Button>()->listeners.size(), 0u);
  EXPECT_TRUE(copy.get<Button>()->click());
  // The copy's click runs both bindings once more, 14 + 7 = 21, while seen keeps its two entries.
  EXPECT_EQ(counter.total, 21);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PointerRouting, ABrokenBindingIsReportedAndTheOthersStillRun) {
  Button& b = counting_button("Ok", {100, 100}, 1);
  // The bad binding goes in front of the good one, so a total of 1 shows that the run continues
  // after a failure. Its argument is text, which Add(int) cannot take.
  b.on_click.insert(b.on_click.begin(), {counter_object.ref(), "Counter", "Add", std::string("x")});
  tap({150, 150});
  EXPECT_EQ(counter.total, 1);
  EXPECT_TRUE(h.log().contains(
      LogLevel::warning, "binding Counter.Add on 'Counter': argument is text, expected integer"));
}

// --- slider ----------------------------------------------------------------------------------

class SliderTest : public PointerRouting {
 protected:
  // Spans x 100..500 on the default screen, for values 0..10.
  Slider& slider(std::vector<Binding> bindings = {}) {
    auto& s = area("Volume", {100, 100}, {400, 40}).add<Slider>();
    s.max_value = 10.0f;
    s.on_value_changed = std::move(bindings);
    return s;
  }
  // With arg left empty, the binding passes on the slider's new value; a given arg is passed in
  // its place.
  Binding bind(const char* op, OpArg arg = {}) {
    return {counter_object.ref(), "Counter", op, arg};
  }
};

// The value is (x - 100) / 400 * 10, held to the range: x 200 gives 2.5, 400 gives 7.5 and 900
// gives 10. Height does not matter once the slider has the pointer.
TEST_F(SliderTest, PressAndDragSetTheValueAndPassItToTheBinding) {
  Slider& s = slider({bind("SetVolume")});
  std::vector<float> heard;
  s.listeners.add([&](float v) { heard.push_back(v); });
  h.press(0, {200, 120});  // a quarter along
  h.drag(0, {400, 300});   // three quarters, well above the track
  h.drag(0, {900, 120});   // past the right end
  h.drag(0, {950, 120});   // still past it: no change, no call
  h.release(0, {950, 120});
  EXPECT_FLOAT_EQ(s.value, 10.0f);
  EXPECT_EQ(counter.volumes, (std::vector<float>{2.5f, 7.5f, 10.0f}));
  EXPECT_EQ(heard, counter.volumes);
}

TEST_F(SliderTest, WholeNumbersRoundAndAnIntegerOperationGetsTheWholeValue) {
  Slider& s = slider({bind("Pick")});
  s.whole_numbers = true;
  h.press(0, {213, 120});  // 2.825 → 3
  h.drag(0, {221, 120});   // 3.025 → 3: unchanged, no call
  h.drag(0, {100, 120});   // 0
  EXPECT_EQ(counter.picks, (std::vector<int>{3, 0}));
  EXPECT_FLOAT_EQ(s.value, 0.0f);
}

TEST_F(SliderTest, AnAuthoredArgumentIsPassedInsteadOfTheValue) {
  slider({bind("Add", 4)});
  h.press(0, {300, 120});
  h.drag(0, {350, 120});
  // Both events change the value, to 5 and then 6.25, and each change adds the authored 4.
  EXPECT_EQ(counter.total, 8);
}

TEST_F(SliderTest, SetValueKeepsTheRangeAndAnnouncesOnlyChanges) {
  Slider& s = slider({bind("SetVolume")});
  // 12 is cut to 10 and announced, the following 10 changes nothing, and -1 is raised to 0 and
  // announced. The last call stores 5 silently.
  s.set_value(12.0f);
  s.set_value(10.0f);
  s.set_value(-1.0f);
  s.set_value_without_notify(5.0f);
  EXPECT_EQ(counter.volumes, (std::vector<float>{10.0f, 0.0f}));
  EXPECT_FLOAT_EQ(s.value, 5.0f);
  EXPECT_FLOAT_EQ(s.normalized_value(), 0.5f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
  Slider& s = slider({bind("SetVolume")});
  s.interactable = false;
  h.press(0, {300, 120});
  h.drag(0, {400, 120});
  EXPECT_TRUE(counter.volumes.empty());
}

// --- dropdown --------------------------------------------------------------------------------

class DropdownTest : public PointerRouting {
 protected:
  // Header at y 500..550; rows below it at 450..500, 400..450, 350..400.
  Dropdown& dropdown() {
    // Row i covers y from 450 - 50i to 500 - 50i, so y 475 is row 0, 425 is row 1 and 375 is row
    // 2. The empty argument in the binding makes Pick receive the chosen index.
    auto& d = area("Quality", {100, 500}, {300, 50}).add<Dropdown>();
    d.options = {"Low", "Medium", "High"};
    d.on_value_changed.push_back({counter_object.ref(), "Counter", "Pick", {}});
    return d;
  }
};

TEST_F(DropdownTest, SelectAnnouncesAChangeOnceWithTheNewIndex) {
  Dropdown& d = dropdown();
  std::vector<int> heard;
  d.listeners.add([&](int i) { heard.push_back(i); });
  EXPECT_TRUE(d.select(2));
  // Choosing the current option again still returns true: the result says that the option exists,
  // not that the value changed.
  EXPECT_TRUE(d.select(2));
  d.set_value(2);
  EXPECT_EQ(counter.picks, std::vector<int>{2});
  EXPECT_EQ(heard, std::vector<int>{2});
  EXPECT_EQ(d.current_text(), "High");
  d.set_value(7);  // kept in range: already the last option
  EXPECT_EQ(counter.picks.size(), 1u);
}

TEST_F(DropdownTest, SelectingAMissingOptionIsReportedAndChangesNothing) {
  Dropdown& d = dropdown();
  d.select(1);
  // Valid indices are 0 to 2, so 3 is the first one past the end. The earlier choice of 1 must
  // survive both refusals.
  EXPECT_FALSE(d.select(3));
  EXPECT_FALSE(d.select(-1));
  EXPECT_EQ(d.value, 1);
  EXPECT_EQ(counter.picks, std::vector<int>{1});
  EXPECT_TRUE(h.log().contains(LogLevel::warning, "Dropdown 'Quality': no option 3 (it has 3)"));
}

TEST_F(DropdownTest, OnlyAnOpenListTakesPressesOnItsRows) {
  // The pad ends at y 480, below the header, so the tap at y 525 that opens the list adds nothing
  // to the journal. The tap at y 425 is over both the pad and row 1.
  pad("Beneath", {0, 0}, {1000, 480});  // under the rows, drawn before the dropdown
  Dropdown& d = dropdown();
  tap({200, 425});
  EXPECT_EQ(journal.size(), 2u) << "closed: the press goes to what is beneath";
  tap({200, 525});
  ASSERT_TRUE(d.expanded());
  tap({200, 425});
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_EQ(counter.picks, std::vector<int>{1});
  EXPECT_FALSE(d.expanded());
}

TEST_F(DropdownTest, APressElsewhereClosesTheListAndDoesNothingElse) {
  pad("Beneath", {0, 0}, {1920, 1080});  // the whole screen, drawn before the dropdown
  Dropdown& d = dropdown();
  counting_button("Over", {1500, 900}, 5);  // drawn after the dropdown
  tap({200, 525});
  ASSERT_TRUE(d.expanded());
  // Taken after the list is open, so any later entry would come from the press that closes it or
  // from its release.
  const size_t before = journal.size();
  h.press(0, {1000, 200});
  EXPECT_FALSE(d.expanded()) << "closed on the press";
  h.release(0, {200, 475});  // over row 0: no pick, the press was not on it
  EXPECT_EQ(journal.size(), before) << "the press did not reach what is beneath";
  EXPECT_TRUE(counter.picks.empty());
  tap({200, 525});
  ASSERT_TRUE(d.expanded());
  // This press belongs to the button, not to the dropdown, so it does not count as a press
  // elsewhere and the list stays open.
  tap({1550, 950});  // a widget drawn after the dropdown still takes its own presses
  EXPECT_EQ(counter.total, 5);
  EXPECT_TRUE(d.expanded());
  tap({200, 1000});  // closed again by a tap above the header, nothing chosen
  EXPECT_FALSE(d.expanded());
  EXPECT_TRUE(counter.picks.empty());
}

TEST_F(DropdownTest, APressAndReleaseMustLandOnTheSameRow) {
  Dropdown& d = dropdown();
  tap({200, 525});
  ASSERT_TRUE(d.expanded());
  h.press(0, {200, 475});    // row 0
  h.release(0, {200, 375});  // row 2
  EXPECT_TRUE(counter.picks.empty());
  // A mismatched release picks nothing and leaves the list open, so the next tap can choose row 2
  // without opening it again.
  EXPECT_TRUE(d.expanded());
  tap({200, 375});
  EXPECT_EQ(counter.picks, std::vector<int>{2});
  EXPECT_FALSE(d.expanded());
  // The first tap opens the list that the pick has just closed, and the second closes it.
  tap({200, 525});
  tap({200, 525});
  EXPECT_FALSE(d.expanded()) << "a second tap on the header closes the list";
}

}  // namespace
}  // namespace sky
