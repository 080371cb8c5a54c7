// A menu authored with the engine's widgets only loads with the engine's components, and its
// widgets do what their bindings say when a finger uses them. (The game's main menu needs the
// game's components, which the engine's tests do not link; the game's content tests load it.)

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/world/engine_components.h"

namespace sky {
namespace {

// A title, a play button that announces the start, a volume slider that drives its bar and a
// quality choice.
constexpr const char* kWidgetMenu = R"({
  "objects": [
    {
      "name": "Canvas",
      "components": [
        // Fills the whole reference canvas.
        { "type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0] },
        { "type": "Image", "colour": [0.05, 0.09, 0.16, 1] }
      ],
      "children": [
        {
          "name": "Title",
          "components": [
            { "type": "RectTransform", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
              "position": [0, -160], "size": [1200, 160] },
            { "type": "Label", "text": "SKYLANCE", "font_size": 120, "colour": [1, 0.85, 0.3, 1] }
          ]
        },
        {
          "name": "Status",
          "components": [
            { "type": "RectTransform", "position": [0, 160], "size": [1000, 60] },
            { "type": "Label", "text": "Tap Play to take off", "font_size": 40 }
          ]
        },
        {
          "name": "PlayButton",
          "components": [
            { "type": "RectTransform", "position": [0, 20], "size": [420, 120] },
            { "type": "Image", "colour": [0.15, 0.55, 0.9, 1] },
            {
              "type": "Button",
              "on_click": [
                { "target": "/Canvas/Status", "component": "Label", "operation": "set_text",
                  "argument": "Taking off..." },
                // The press also resets the volume to three quarters and the quality to High.
                { "target": "/Canvas/Volume", "component": "Slider", "operation": "set_value",
                  "argument": 0.75 },
                { "target": "/Canvas/Quality", "component": "Dropdown", "operation": "set_value",
                  "argument": 2 }
              ]
            }
          ],
          "children": [
            {
              "name": "Text",
              "components": [
                { "type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                  "size": [0, 0] },
                { "type": "Label", "text": "Play", "font_size": 56 }
              ]
            }
          ]
        },
        {
          "name": "VolumeLabel",
          "components": [
            { "type": "RectTransform", "position": [-330, -150], "size": [240, 50] },
            { "type": "Label", "text": "Volume", "font_size": 36, "alignment": 2 }
          ]
        },
        {
          "name": "VolumeBar",
          "components": [
            { "type": "RectTransform", "position": [80, -150], "size": [500, 24] },
            { "type": "Image", "colour": [0.3, 0.85, 0.45, 1], "fill_amount": 1 }
          ]
        },
        {
          "name": "Volume",
          "components": [
            { "type": "RectTransform", "position": [80, -150], "size": [500, 60] },
            {
              "type": "Slider",
              "value": 1,
              "min_value": 0,
              "max_value": 1,
              // No argument: the bar is given the slider's new value.
              "on_value_changed": [
                { "target": "/Canvas/VolumeBar", "component": "Image",
                  "operation": "set_fill_amount" }
              ]
            }
          ]
        },
        {
          "name": "QualityLabel",
          "components": [
            { "type": "RectTransform", "position": [-330, -250], "size": [240, 50] },
            { "type": "Label", "text": "Quality", "font_size": 36, "alignment": 2 }
          ]
        },
        {
          "name": "Quality",
          "components": [
            { "type": "RectTransform", "position": [80, -250], "size": [500, 60] },
            { "type": "Image", "colour": [0.2, 0.25, 0.35, 1] },
            {
              "type": "Dropdown",
              "options": ["Low", "Medium", "High"],
              "value": 2,
              "on_value_changed": [
                { "target": "/Canvas/Status", "component": "Label", "operation": "set_text",
                  "argument": "Quality changed" }
              ]
            }
          ]
        }
      ]
    }
  ]
})";

// These tests load the menu above with the engine's own components, work its widgets by touch or
// by call, and check what the bindings changed in other widgets. SetUp prepares and builds the
// menu and runs one frame, so each test starts from the authored state: volume 1, a full bar and
// quality 2. widget() fetches a component by object path, and tap() turns a screen position into a
// finger press and release.
class MainMenuContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry starts empty and gets the engine's types alone, so a menu that used a game
    // component would fail to prepare here.
    register_engine_components(registry);
    std::vector<ContentError> errors;
    // The "." is the folder for includes; this menu has none, so no content file is read.
    std::optional<PreparedScene> prepared =
        prepare_scene_text(kWidgetMenu, "menu.json", ".", registry, errors);
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a menu
    // that was not built.
    ASSERT_TRUE(prepared) << join_errors(errors);
    build_scene(*prepared, h.world());
    // The frame runs before any test asks a widget for its screen rectangle or sends it a touch.
    h.frames(1);
  }
  // T cannot be deduced from the path, so callers name it. The object must exist and carry that
  // component, because the result is a reference.
  template <class T>
  T& widget(std::string_view path) {
    Object* o = h.world().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get<T>();
  }
  // Press and release use the same finger, 0, and the same point, so the gesture is a tap and not
  // a drag.
  void tap(glm::vec2 at) {
    h.press(0, at);
    h.release(0, at);
  }

  // Declared before the harness, and so destroyed after it.
  ComponentRegistry registry;
  Harness h;
};

TEST_F(MainMenuContent, PlayAnnouncesTheStartAndResetsTheSettings) {
  // Moves the volume away from its authored 1 and from the 0.75 that the button sets, so the later
  // checks can only pass if the press changed it.
  widget<Slider>("Canvas/Volume").set_value(0.2f);
  // Setting the value from code already runs the slider's binding, which has no argument and
  // therefore hands the bar the new value.
  EXPECT_FLOAT_EQ(widget<Image>("Canvas/VolumeBar").fill(), 0.2f);
  tap(widget<Button>("Canvas/PlayButton").screen_rect()->centre());
  // The button's bindings run in order: text, volume, quality. Quality is already 2, so setting it
  // to 2 again must not announce a change; otherwise "Quality changed" would have replaced this
  // text.
  EXPECT_EQ(widget<Label>("Canvas/Status").text, "Taking off...");
  EXPECT_FLOAT_EQ(widget<Slider>("Canvas/Volume").value, 0.75f);
  // A chain of two bindings: the button sets the slider, and the slider's own binding passes 0.75
  // on to the bar.
  EXPECT_FLOAT_EQ(widget<Image>("Canvas/VolumeBar").fill(), 0.75f);
  EXPECT_EQ(widget<Dropdown>("Canvas/Quality").value, 2);
}

TEST_F(MainMenuContent, TheVolumeSliderDrivesItsBarAndTheQualityChoiceIsAnnounced) {
  // Taken from the laid-out widget instead of the authored numbers, so the touch points follow the
  // layout if the menu is rearranged.
  const UiRect slider = *widget<Slider>("Canvas/Volume").screen_rect();
  // The left edge stands for min_value, here 0, and the vertical centre keeps the touch well
  // inside the slider. The slider starts at 1, so this is a real change that reaches the bar.
  h.press(0, {slider.min.x, slider.centre().y});
  h.release(0, {slider.min.x, slider.centre().y});
  EXPECT_FLOAT_EQ(widget<Image>("Canvas/VolumeBar").fill(), 0.0f);

  // Goes from the authored "High" at index 2 to "Low" at index 0, a change that has to run the
  // binding.
  ASSERT_TRUE(widget<Dropdown>("Canvas/Quality").select(0));
  // The binding carries its own argument, so the label gets that text and not the chosen index.
  EXPECT_EQ(widget<Label>("Canvas/Status").text, "Quality changed");
  // An empty log shows that none of the bindings used here had anything to report.
  EXPECT_TRUE(h.log().lines().empty());
}

}  // namespace
}  // namespace sky
