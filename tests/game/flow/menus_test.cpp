// The main menu's and the play menu's panels: one shows at a time, each switch of the main menu
// plays "Button", and the shop buttons hide every panel.

#include <gtest/gtest.h>

#include "../core/cue_player.h"
#include "engine/testing/harness.h"
#include "game/flow/MainMenu.h"
#include "game/flow/PlayMenu.h"

namespace skylance {
namespace {

using Op = void (MainMenu::*)();

// Holds a MainMenu wired to five named panels and a cue player that counts sounds. Tests call the
// menu's operations directly and compare the text from shown(), which joins the active panels'
// names with spaces and is empty when all are hidden. The PlayMenu test further down builds its
// own panels and uses the same kind of text.
struct Menu {
  Menu() : cues(h.world(), {"Theme", "Button"}) {
    menu = &h.create("Menu").add<MainMenu>();
    menu->Mainmenu = h.create("Home").ref();
    menu->PlayMenu = h.create("Play").ref();
    menu->SettingsMenu = h.create("Settings").ref();
    menu->ShipMenu = h.create("Ships").ref();
    menu->notEnoughCoins = h.create("NotEnough").ref();
    // The panels are all created active, so this first frame is what lets the menu hide Play,
    // Settings and Ships.
    h.frames(1);
  }
  // The names of the shown panels, in field order.
  std::string shown() const {
    std::string out;
    for (const auto* p : {&menu->Mainmenu, &menu->PlayMenu, &menu->SettingsMenu, &menu->ShipMenu,
                          &menu->notEnoughCoins})
      if ((*p)->active_self()) out += (out.empty() ? "" : " ") + (*p)->name();
    return out;
  }

  sky::Harness h;
  cue_test::CuePlayer cues;
  MainMenu* menu = nullptr;
};

TEST(MainMenu, StartsOnTheHomeScreenWithTheTheme) {
  Menu m;
  EXPECT_EQ(m.shown(), "Home NotEnough");  // the notice is left as authored until a shop opens
  EXPECT_EQ(m.cues.plays("Theme"), 1);
  EXPECT_EQ(m.cues.plays("Button"), 0);
}

TEST(MainMenu, EachButtonShowsOneScreenWithTheButtonCue) {
  const struct {
    const char* name;
    Op op;
    const char* shown;
  } cases[] = {
      {"play", &MainMenu::playMenu, "Play"},   {"settings", &MainMenu::settingsMenu, "Settings"},
      {"ships", &MainMenu::shipmenu, "Ships"}, {"back", &MainMenu::backbutton, "Home"},
      {"coin shop", &MainMenu::coinShop, ""},  {"gem shop", &MainMenu::gemShop, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Menu m;
    // The notice starts out visible and would show up in the text of the cases that do not open a
    // shop, so it is hidden beforehand.
    m.menu->notEnoughCoins->set_active(false);
    m.menu->shipmenu();  // from another screen than home
    (m.menu->*c.op)();
    EXPECT_EQ(m.shown(), c.shown);
    // One cue comes from the shipmenu() call above and one from the operation under test. The
    // ships case therefore calls shipmenu() twice and still counts two.
    EXPECT_EQ(m.cues.plays("Button"), 2);
  }
}

TEST(MainMenu, TheShopsAlsoHideTheNotEnoughCoinsNotice) {
  Menu m;
  ASSERT_TRUE(m.menu->notEnoughCoins->active_self());
  m.menu->coinShop();
  EXPECT_EQ(m.shown(), "");
}

TEST(PlayMenu, ShowsExactlyOnePanel) {
  sky::Harness h;
  auto& play = h.create("Play").add<PlayMenu>();
  play.GameplayPanel = h.create("Modes").ref();
  play.CampaignTrials = h.create("Missions").ref();
  play.SurvivalPanel = h.create("Survival").ref();
  play.ZombiePanel = h.create("Boss").ref();
  auto shown = [&] {
    std::string out;
    for (const auto* p :
         {&play.GameplayPanel, &play.CampaignTrials, &play.SurvivalPanel, &play.ZombiePanel})
      if ((*p)->active_self()) out += (out.empty() ? "" : " ") + (*p)->name();
    return out;
  };
  h.frames(1);
  EXPECT_EQ(shown(), "Modes");
  // The steps share one PlayMenu, so each has to hide the panel that the step before it opened.
  // The last goes back to Modes, where the menu started.
  const struct {
    void (PlayMenu::*op)();
    const char* shown;
  } steps[] = {{&PlayMenu::campaign, "Missions"},
               {&PlayMenu::survival, "Survival"},
               {&PlayMenu::zombies, "Boss"},
               {&PlayMenu::back, "Modes"}};
  for (const auto& s : steps) {
    (play.*s.op)();
    EXPECT_EQ(shown(), s.shown);
  }
}

}  // namespace
}  // namespace skylance
