// Widget rectangles: anchors, pivots, stretching and nesting on the 1080-tall canvas, at
// several screen sizes; and the draw order the renderer walks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"

namespace sky {
namespace {

RectTransform& rect(Object& o, glm::vec2 anchor_min, glm::vec2 anchor_max, glm::vec2 pivot,
                    glm::vec2 position, glm::vec2 size) {
  auto& r = o.add<RectTransform>();
  r.anchor_min = anchor_min;
  r.anchor_max = anchor_max;
  r.pivot = pivot;
  r.position = position;
  r.size = size;
  return r;
}

// One small interface laid out once and measured at each screen size.
class RectLayout : public ::testing::Test {
 protected:
  RectLayout() {
    // 200x100, centred on the screen.
    rect(h.create("Centre"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    // 100x50 with its top-right corner 20 reference pixels in from the screen's top-right.
    rect(h.create("Corner"), {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
    // The whole screen inset by 20 on every side.
    rect(h.create("Inset"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    // A 400x200 panel 100 in from the bottom-left corner, holding a 50x50 badge in its top-right
    // corner and, through a plain grouping object, a bar across its lower half.
    Object& panel = h.create("Panel");
    rect(panel, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    rect(h.create("Badge", panel.ref()), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    Object& group = h.create("Group", panel.ref());
    rect(h.create("Bar", group.ref()), {0, 0}, {1, 0.5f}, {0, 0}, {10, 0}, {-20, 0});
  }
  UiRect screen_rect(const char* path) {
    return h.world().find(path)->get<RectTransform>()->screen_rect();
  }

  Harness h;
};

TEST_F(RectLayout, ScreenRectsFollowAnchorsAndParentsAtEveryScreenSize) {
  struct Case {
    const char* path;
    glm::vec2 screen;
    UiRect want;
  };
  const Case cases[] = {
      // The reference screen: reference pixels are screen pixels.
      {"Centre", {1920, 1080}, {{860, 490}, {1060, 590}}},
      {"Corner", {1920, 1080}, {{1800, 1010}, {1900, 1060}}},
      {"Inset", {1920, 1080}, {{20, 20}, {1900, 1060}}},
      {"Panel", {1920, 1080}, {{100, 100}, {500, 300}}},
      {"Panel/Badge", {1920, 1080}, {{450, 250}, {500, 300}}},
      {"Panel/Group/Bar", {1920, 1080}, {{110, 100}, {490, 200}}},
      // A wider phone of the same height: the canvas is 2400 wide, same scale.
      {"Centre", {2400, 1080}, {{1100, 490}, {1300, 590}}},
      {"Corner", {2400, 1080}, {{2280, 1010}, {2380, 1060}}},
      {"Inset", {2400, 1080}, {{20, 20}, {2380, 1060}}},
      {"Panel/Badge", {2400, 1080}, {{450, 250}, {500, 300}}},
      // A smaller, 4:3 screen: the canvas is 1440x1080 scaled by 0.5.
      {"Centre", {720, 540}, {{310, 245}, {410, 295}}},
      {"Corner", {720, 540}, {{660, 505}, {710, 530}}},
      {"Inset", {720, 540}, {{10, 10}, {710, 530}}},
      {"Panel/Badge", {720, 540}, {{225, 125}, {250, 150}}},
      {"Panel/Group/Bar", {720, 540}, {{55, 50}, {245, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(int(c.screen.x)) + "x" +
                 std::to_string(int(c.screen.y)));
    h.world().set_screen_size(c.screen);
    const UiRect got = screen_rect(c.path);
    EXPECT_NEAR(got.min.x, c.want.min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, c.want.min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, c.want.max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, c.want.max.y, 1e-3f);
  }
}

TEST_F(RectLayout, ContainsHoldsTheMinEdgesButNotTheMaxEdges) {
  const auto* badge = h.world().find("Panel/Badge")->get<RectTransform>();
  EXPECT_TRUE(badge->contains({450, 250}));
  EXPECT_TRUE(badge->contains({499.5f, 299.5f}));
  EXPECT_FALSE(badge->contains({500, 280}));
  EXPECT_FALSE(badge->contains({470, 300}));
  EXPECT_FALSE(badge->contains({449.9f, 280}));
  h.world().set_screen_size({720, 540});
  EXPECT_TRUE(badge->contains({240, 140}));
  EXPECT_FALSE(badge->contains({460, 280})) << "moved with the scale";
}

TEST(DrawList, WalksActiveWidgetsInHierarchyOrder) {
  Harness h;
  auto widget = [&](const char* name, Ref<Object> parent = {}) -> Object& {
    Object& o = h.create(name, parent);
    o.add<RectTransform>();
    return o;
  };
  Object& panel = widget("Panel");
  panel.add<Image>();
  panel.add<Label>();
  Object& title = widget("Title", panel.ref());
  title.add<Label>();
  widget("Hidden", panel.ref()).add<Image>();
  h.world().find("Panel/Hidden")->set_active(false);
  widget("Off", panel.ref()).add<Image>().enabled = false;
  h.create("NoRect", panel.ref()).add<Label>();  // no rect: not drawn
  widget("Ok").add<Button>();
  h.world().create_template("Shot").add<Image>();
  // Added last but a child of the first root: drawn before Ok.
  widget("Icon", title.ref()).add<Image>();

  std::vector<std::string> drawn;
  for (const DrawItem& item : draw_list(h.world()))
    drawn.push_back(item.widget->object().path() + ":" + std::string(item.widget->type_name()));
  EXPECT_EQ(drawn, (std::vector<std::string>{"Panel:Image", "Panel:Label", "Panel/Title:Label",
                                             "Panel/Title/Icon:Image", "Ok:Button"}));
}

}  // namespace
}  // namespace sky
