// The mission controls as laid out on a 16:9 screen and a phone's 20:9 one: the ability buttons
// sit beside the fire area, never on it, each big enough for a thumb and inside the canvas, and
// the point a thumb (or the autopilot) holds to fire is on the fire area and on no button.
// Measured from the widget layout of every scene that has a fire area.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/fire_point.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/player/AbilityButtons.h"
#include "game/player/TouchAreaButton.h"
#include "host/game_session.h"

namespace {

using sky::UiRect;

bool overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const UiRect& inner, const UiRect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

UiRect canvas_rect_of(const sky::Component& c) {
  const auto* rect = c.object().get<sky::RectTransform>();
  EXPECT_NE(rect, nullptr) << c.object().path();
  return rect ? rect->canvas_rect() : UiRect{};
}

std::unique_ptr<skylance_host::GameSession> open_scene(const std::string& scene, glm::vec2 screen) {
  skylance_host::GameOptions o;
  o.content_dir = SKYLANCE_CONTENT_DIR;
  o.scene = scene;
  o.screen = screen;
  skylance_host::SessionHooks hooks;
  hooks.input_pump = [] {};  // a person's session: nothing flies it
  std::ostringstream err;
  int status = -1;
  auto session = skylance_host::GameSession::open(o, err, status, "test", std::move(hooks));
  EXPECT_TRUE(session) << err.str();
  if (session) session->tick(1.0 / 60.0);
  return session;
}

const char* const kScenes[] = {"Mission1", "Mission2", "Mission3", "Mission4",
                               "Mission5", "Survival", "BossMode"};
const glm::vec2 kScreens[] = {{1920.0f, 1080.0f}, {2400.0f, 1080.0f}};

TEST(ControlLayout, AbilityButtonsLieBesideTheFireAreaInsideTheCanvasOnEveryScene) {
  for (const char* scene : kScenes) {
    for (const glm::vec2 screen : kScreens) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(int(screen.x)) + "x" +
                   std::to_string(int(screen.y)));
      auto session = open_scene(scene, screen);
      ASSERT_TRUE(session);
      sky::World& w = session->world();
      const UiRect canvas{{0.0f, 0.0f}, sky::canvas_size(screen)};
      const auto* fire = w.find_component<skylance::TouchAreaButton>();
      ASSERT_NE(fire, nullptr);
      const UiRect fire_rect = canvas_rect_of(*fire);
      EXPECT_TRUE(inside(fire_rect, canvas));

      // Hidden buttons too: a button that shows later shows in its own place.
      const sky::Object* root = &fire->object();
      while (root->parent()) root = root->parent().get();
      std::vector<skylance::AbilityButtons*> abilities;
      root->get_all_in_children<skylance::AbilityButtons>(abilities, true);
      ASSERT_EQ(abilities.size(), 4u);
      std::vector<UiRect> pressable;
      for (const skylance::AbilityButtons* b : abilities) {
        SCOPED_TRACE(b->object().path());
        const UiRect r = canvas_rect_of(*b);
        EXPECT_GE(r.size().x, 140.0f);
        EXPECT_GE(r.size().y, 140.0f);
        EXPECT_FALSE(overlap(r, fire_rect));
        EXPECT_TRUE(inside(r, canvas));
        // The button's own texts (its name, a rocket's count) lie on it.
        std::vector<sky::Label*> texts;
        b->object().get_all_in_children<sky::Label>(texts, true);
        for (const sky::Label* t : texts) EXPECT_TRUE(inside(canvas_rect_of(*t), r));
        for (const UiRect& other : pressable) EXPECT_FALSE(overlap(r, other));
        pressable.push_back(r);
      }
      for (const sky::Button* b : w.find_components<sky::Button>()) {
        if (!b->is_active_and_enabled()) continue;
        SCOPED_TRACE(b->object().path());
        EXPECT_TRUE(inside(canvas_rect_of(*b), canvas));
        EXPECT_FALSE(overlap(canvas_rect_of(*b), fire_rect));
      }
      for (const sky::Label* t : w.find_components<sky::Label>()) {
        if (t->is_active_and_enabled()) {
          EXPECT_TRUE(inside(canvas_rect_of(*t), canvas)) << t->object().path();
        }
      }

      // The held fire point: on the fire area, on no button, in screen pixels.
      const std::optional<glm::vec2> at = skylance_app::fire_point(w);
      ASSERT_TRUE(at);
      const glm::vec2 canvas_at = sky::screen_to_canvas(*at, screen);
      EXPECT_TRUE(fire_rect.contains(canvas_at));
      for (const UiRect& r : pressable) EXPECT_FALSE(r.contains(canvas_at));
    }
  }
}

}  // namespace

namespace {

// A layout that puts a button on the middle of the fire area: the fire point moves off it.
TEST(ControlLayout, TheFirePointKeepsOffAButtonMovedOntoTheFireArea) {
  auto session = open_scene("Mission1", {1920.0f, 1080.0f});
  ASSERT_TRUE(session);
  sky::World& w = session->world();
  const auto* fire = w.find_component<skylance::TouchAreaButton>();
  ASSERT_NE(fire, nullptr);
  const UiRect fire_screen = fire->object().get<sky::RectTransform>()->screen_rect();
  sky::Object* speed = w.find("Canvas/Abilities/Speed");
  ASSERT_NE(speed, nullptr);
  auto* rect = speed->get<sky::RectTransform>();
  rect->anchor_min = rect->anchor_max = {0.0f, 0.0f};
  rect->position = fire_screen.centre();
  rect->size = {300.0f, 300.0f};
  const UiRect cover = rect->screen_rect();
  ASSERT_TRUE(cover.contains(fire_screen.centre()));

  const std::optional<glm::vec2> at = skylance_app::fire_point(w);
  ASSERT_TRUE(at);
  EXPECT_TRUE(fire_screen.contains(*at));
  EXPECT_FALSE(cover.contains(*at));
  // Still as near the middle as the button lets it be: just past the button's edge.
  EXPECT_LT(glm::length(*at - fire_screen.centre()), 250.0f);
}

}  // namespace
