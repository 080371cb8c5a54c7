// The authored main menu loads with the engine's components and its widgets do what their
// bindings say when a finger uses them.

#include <gtest/gtest.h>

#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace sky {
namespace {

class MainMenuContent : public ::testing::Test {
 protected:
  void SetUp() override {
    register_engine_components(registry);
    ASSERT_TRUE(load_scene(h.world(), registry,
                           std::filesystem::path(SKYLANCE_CONTENT_DIR) / "scenes/MainMenu.json"))
        << (h.log().lines().empty() ? "" : h.log().lines()[0].text);
    h.frames(1);
  }
  template <class T>
  T& widget(std::string_view path) {
    Object* o = h.world().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get<T>();
  }
  void tap(glm::vec2 at) {
    h.press(0, at);
    h.release(0, at);
  }

  ComponentRegistry registry;
  Harness h;
};

TEST_F(MainMenuContent, PlayAnnouncesTheStartAndResetsTheSettings) {
  widget<Slider>("Canvas/Volume").set_value(0.2f);
  EXPECT_FLOAT_EQ(widget<Image>("Canvas/VolumeBar").fill(), 0.2f);
  tap(widget<Button>("Canvas/PlayButton").screen_rect()->centre());
  EXPECT_EQ(widget<Label>("Canvas/Status").text, "Taking off...");
  EXPECT_FLOAT_EQ(widget<Slider>("Canvas/Volume").value, 0.75f);
  EXPECT_FLOAT_EQ(widget<Image>("Canvas/VolumeBar").fill(), 0.75f);
  EXPECT_EQ(widget<Dropdown>("Canvas/Quality").value, 2);
}

TEST_F(MainMenuContent, TheVolumeSliderDrivesItsBarAndTheQualityChoiceIsAnnounced) {
  const UiRect slider = *widget<Slider>("Canvas/Volume").screen_rect();
  h.press(0, {slider.min.x, slider.centre().y});
  h.release(0, {slider.min.x, slider.centre().y});
  EXPECT_FLOAT_EQ(widget<Image>("Canvas/VolumeBar").fill(), 0.0f);

  ASSERT_TRUE(widget<Dropdown>("Canvas/Quality").select(0));
  EXPECT_EQ(widget<Label>("Canvas/Status").text, "Quality changed");
  EXPECT_TRUE(h.log().lines().empty());
}

}  // namespace
}  // namespace sky
