// The game's screens laid out as a player meets them, at 16:9 and at a phone's 20:9: in each
// panel no two texts overlap, and every text fits its box. Measured from the widget layout and
// the text layout's own widths (as the interface draws them), not from pixels.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world/world.h"
#include "host/game_session.h"
#include "render/font_faces.h"
#include "render/text_layout.h"
#include "screen_session.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSkipIntro =
    "{\"time\": 0.2, \"action\": \"click\", \"path\": \"/Canvas/Intro/Skip\"}\n"
    "{\"time\": 0.5, \"action\": \"click\", \"path\": \"/Canvas/Menu/Tutorial/Skip\"}\n";

std::string then_click(const char* path) {
  return std::string(kSkipIntro) + "{\"time\": 0.8, \"action\": \"click\", \"path\": \"" + path +
         "\"}\n";
}

struct Screen {
  const char* name;
  const char* scene;
  double seconds;
  std::string input;  // empty: the autopilot flies
};

// A text as drawn: the box its lines cover, and whether they fit the widget's rect.
struct Placed {
  std::string path, text;
  sky::UiRect ink;
  bool fits = true;
};

// The panel a widget belongs to: its nearest ancestor whose image shields the touches behind it,
// or else its object under the canvas.
const sky::Object* panel_of(const sky::Object& o) {
  const sky::Object* top = &o;
  for (const sky::Object* a = o.parent().get(); a; a = a->parent().get()) {
    if (const auto* image = a->get<sky::Image>(); image && image->raycast_target) return a;
    if (a->parent()) top = a;
  }
  return top;
}

bool overlap(const sky::UiRect& a, const sky::UiRect& b) {
  constexpr float kSlack = 1.0f;
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

class InterfaceLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skylance_interface_layout_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<skylance_host::GameSession> play(const Screen& screen, glm::vec2 canvas) {
    return render_test::play_screen(dir_, screen.name, screen.scene, screen.seconds, screen.input,
                                    canvas, log_);
  }

  // Every label with text, laid out as the interface lays it out: wrapped to its rect's width,
  // its lines centred in the rect's height, placed by its alignment.
  std::vector<std::pair<const sky::Object*, Placed>> texts(const sky::World& world) {
    std::vector<std::pair<const sky::Object*, Placed>> out;
    const float reference = world.screen_size().y / sky::kReferenceCanvas.y;
    for (const sky::DrawItem& item : sky::draw_list(world)) {
      const auto* label = dynamic_cast<const sky::Label*>(item.widget);
      if (!label || label->text.empty()) continue;
      const sky::UiRect& r = item.rect;
      const float w = r.max.x - r.min.x, h = r.max.y - r.min.y;
      const skylance_render::TextPiece piece{label->text, label->colour,
                                             label->font_size * reference};
      const skylance_render::TextLayout laid =
          skylance_render::lay_out(faces_, std::span(&piece, 1), std::max(1.0f, w));
      // One line may stand a little taller than a tight rect (its line gap); lines must fit.
      const float ink_h = laid.lines.size() > 1 ? laid.height : std::min(laid.height, h);
      const float left = label->alignment == sky::TextAlign::left ? r.min.x
                         : label->alignment == sky::TextAlign::right
                             ? r.max.x - laid.width
                             : r.min.x + (w - laid.width) * 0.5f;
      const float mid = (r.min.y + r.max.y) * 0.5f;
      Placed p{label->object().path(), label->text,
               sky::UiRect{{left, mid - ink_h * 0.5f}, {left + laid.width, mid + ink_h * 0.5f}}};
      p.fits = laid.width <= w + 0.5f && (laid.lines.size() <= 1 || laid.height <= h + 0.5f);
      out.push_back({panel_of(label->object()), p});
    }
    return out;
  }

  skylance_render::FontFaces faces_;
  fs::path dir_;
  std::ostringstream log_;
};

TEST_F(InterfaceLayout, NoTwoTextsOfAPanelOverlapAndEveryTextFitsItsBox) {
  const Screen screens[] = {
      {"main menu", "MainMenu", 1.5, kSkipIntro},
      {"mode cards", "MainMenu", 1.5, then_click("/Canvas/Menu/Home/Card/Play")},
      {"hangar", "MainMenu", 1.5, then_click("/Canvas/Menu/Home/Card/Ships")},
      {"mission list", "MainMenu", 1.5,
       then_click("/Canvas/Menu/Home/Card/Play") +
           "{\"time\": 1.0, \"action\": \"click\", \"path\": "
           "\"/Canvas/Menu/Play/Modes/Campaign\"}\n"},
      {"tutorial", "MainMenu", 0.6,
       "{\"time\": 0.2, \"action\": \"click\", \"path\": \"/Canvas/Intro/Skip\"}\n"},
      {"mission 1 HUD", "1", 20, ""},
      {"mission 1 complete", "1", 240, ""},
      {"survival results", "Survival", 240, ""},
      {"boss mode", "BossMode", 45, ""},
  };
  // 16:9 and a phone's 20:9, as canvases 1080 tall.
  for (glm::vec2 canvas : {glm::vec2(1920, 1080), glm::vec2(2400, 1080)}) {
    for (const Screen& s : screens) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(static_cast<int>(canvas.x)));
      auto session = play(s, canvas);
      ASSERT_TRUE(session);
      const auto placed = texts(session->world());
      EXPECT_GT(placed.size(), 3u);
      for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& a = placed[i].second;
        EXPECT_TRUE(a.fits) << a.path << " \"" << a.text << "\" does not fit its box";
        for (size_t j = i + 1; j < placed.size(); ++j) {
          if (placed[i].first != placed[j].first) continue;
          const Placed& b = placed[j].second;
          EXPECT_FALSE(overlap(a.ink, b.ink))
              << a.path << " \"" << a.text << "\" overlaps " << b.path << " \"" << b.text << "\"";
        }
      }
    }
  }
}

}  // namespace
