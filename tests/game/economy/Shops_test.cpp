// The shop screens: Sparkz packs for Gems, Gem packs and the combo pack, the free-coins advert and
// the balance labels.

#include <gtest/gtest.h>

#include <functional>

#include "../advert_outcomes.h"
#include "economy_scene.h"
#include "engine/testing/harness.h"
#include "engine/ui/label.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/economy/BalanceKeepers.h"
#include "game/economy/CoinShop.h"
#include "game/economy/FreeCoinButton.h"
#include "game/economy/GemShop.h"

namespace skylance {
namespace {

// Drives the shop components through their public calls and checks what lands in the saved
// balances. Each test builds a fresh harness world, so no balance carries over between tests or
// table rows. Purchases act on the store within the call itself, while a free-coins payment
// arrives only once the advert has run its length, so those tests must let time pass before
// reading the balance. Panels and labels settle on a frame, which is why a frame usually runs
// before the first check of them.
TEST(CoinShop, APackIsBoughtWhenTheGemsReachItsPrice) {
  const struct {
    const char* name;
    float gems;
    float gems_after;
    float sparkz_after;
    bool refused;
  } cases[] = {
      {"equal to the price", 20.0f, 0.0f, 1500.0f, false},
      {"above the price", 20.5f, 0.5f, 1500.0f, false},
      {"below the price", 19.5f, 19.5f, 100.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sky::Harness h;
    sky::PrefStore& s = h.world().store();
    write(s, Keys::Gems(), c.gems);
    write(s, Keys::Sparkz(), 100.0f);
    auto& panel = h.create("NotEnoughGems");
    auto& shop = h.create("Shop").add<CoinShop>();
    // One price per pack, in pack order: BuySparks2 charges the second entry, 20, and its argument
    // is the Sparkz paid out. With 20.5 Gems, 0.5 remain and 100 + 1400 gives 1500; with 19.5
    // neither balance moves.
    shop.GemAmount = {5.0f, 20.0f, 50.0f, 120.0f};
    shop.NotEnoughGems = panel.ref();
    // The panel starts out active, and this first frame is what hides it. Without it, the check
    // after a purchase could not tell a refusal from the initial state.
    h.frames(1);
    EXPECT_FALSE(panel.active());
    shop.BuySparks2(1400.0f);
    EXPECT_EQ(read(s, Keys::Gems()), c.gems_after);
    EXPECT_EQ(read(s, Keys::Sparkz()), c.sparkz_after);
    EXPECT_EQ(panel.active(), c.refused);
    shop.back();
    EXPECT_FALSE(panel.active());
  }
}

TEST(CoinShop, EachPackTakesItsOwnPrice) {
  sky::Harness h;
  sky::PrefStore& s = h.world().store();
  write(s, Keys::Gems(), 1000.0f);
  auto& shop = h.create("Shop").add<CoinShop>();
  // Prices and amounts have different magnitudes so that a pack charged or paid twice in place of
  // another changes the totals: 1 + 10 + 100 + 500 = 611 Gems, and 10 + 200 + 3000 + 40000 = 43210
  // Sparkz.
  shop.GemAmount = {1.0f, 10.0f, 100.0f, 500.0f};
  h.frames(1);
  shop.BuySparks1(10.0f);
  shop.BuySparks2(200.0f);
  shop.BuySparks3(3000.0f);
  shop.BuySparks4(40000.0f);
  EXPECT_EQ(read(s, Keys::Gems()), 1000.0f - 611.0f);
  EXPECT_EQ(read(s, Keys::Sparkz()), 43210.0f);
}

TEST(GemShop, PacksAddTheirGemsAndTheComboPackSetsNoAds) {
  sky::Harness h;
  sky::PrefStore& s = h.world().store();
  write(s, Keys::Gems(), 3.0f);
  auto& shop = h.create("Shop").add<GemShop>();
  shop.BuyGems(50.0f);
  EXPECT_EQ(read(s, Keys::Gems()), 53.0f);
  EXPECT_EQ(read(s, Keys::NoAds()), 0);
  shop.BuyComboPack(100.0f);
  shop.BuyComboPack(100.0f);
  // 53 + 100 + 100: a repeated combo pack pays its Gems again, while NoAds is set to 1 rather than
  // counted up.
  EXPECT_EQ(read(s, Keys::Gems()), 253.0f);
  EXPECT_EQ(read(s, Keys::NoAds()), 1);
  // The amount of the latest purchase, not the 250 bought in total.
  EXPECT_EQ(shop.GemsBought, 100.0f);
}

// The free-coins scene, starting at 1000 Sparkz. FreeCoinsAmount keeps its default, which the
// tests see as 300 per advert. The offer and the confirmation are objects apart from the button's
// own, so hiding them does not deactivate the button.
class FreeCoins : public economy_test::ClockedWorld {
 public:
  FreeCoins() {
    write(h.world().store(), Keys::Sparkz(), 1000.0f);
    offer = &h.create("Offer");
    added = &h.create("CoinsAdded");
    button = &h.create("FreeCoins").add<FreeCoinButton>();
    button->RewardButton = offer->ref();
    button->CoinsAddedPanel = added->ref();
  }
  float sparkz() { return read(h.world().store(), Keys::Sparkz()); }

  sky::Object* offer = nullptr;
  sky::Object* added = nullptr;
  FreeCoinButton* button = nullptr;
};

TEST(FreeCoinButton, AFinishedAdvertPaysItsAmountAndShowsTheConfirmation) {
  FreeCoins scene;
  scene.h.frames(1);
  EXPECT_FALSE(scene.added->active());
  EXPECT_TRUE(scene.offer->active());
  scene.button->ShowRewardedAd();
  scene.h.frames(1);
  EXPECT_FALSE(scene.offer->active());  // not offered while an advert plays
  // Well past the advert's 0.1 s, so its result has been handled.
  scene.h.seconds(0.5f);
  EXPECT_EQ(scene.sparkz(), 1300.0f);
  EXPECT_TRUE(scene.added->active());
  EXPECT_TRUE(scene.h.log().contains(sky::LogLevel::info, "The ad was successfully shown."));
  scene.button->Close();
  EXPECT_FALSE(scene.added->active());
  // Every finished advert pays again.
  scene.button->ShowRewardedAd();
  scene.h.seconds(0.5f);
  EXPECT_EQ(scene.sparkz(), 1600.0f);
}

TEST(FreeCoinButton, ASkippedOrFailedAdvertPaysNothing) {
  for (const auto& c : advert_test::kUnpaidAdverts) {
    SCOPED_TRACE(c.line);
    FreeCoins scene;
    scene.h.frames(1);
    // Scripted before the advert is shown, so that this one ends with the row's outcome.
    scene.services.adverts.script_outcomes({c.outcome});
    scene.button->ShowRewardedAd();
    scene.h.seconds(0.5f);
    EXPECT_EQ(scene.sparkz(), 1000.0f);
    EXPECT_FALSE(scene.added->active());
    EXPECT_TRUE(scene.h.log().contains(c.level, c.line));
  }
}

TEST(FreeCoinButton, AnOfferGoneBeforeTheAdvertEndsPaysNothing) {
  FreeCoins scene;
  scene.h.frames(1);
  scene.button->ShowRewardedAd();
  // Destroyed while the advert still plays; scene.button dangles from here on and must not be
  // used.
  scene.h.world().destroy(scene.button->object());
  scene.h.seconds(0.5f);
  EXPECT_EQ(scene.sparkz(), 1000.0f);
  // Shows that the advert did finish, so the unchanged balance is not just an advert still
  // running.
  EXPECT_TRUE(scene.h.log().contains(sky::LogLevel::info, "The ad was successfully shown."));
}

// Every payment reads the balance, adds its amount and writes the sum, unless it pays nothing.
TEST(Payments, APaymentOfZeroLeavesAFreshSaveWithoutABalance) {
  const struct {
    const char* name;
    std::function<void(sky::Harness&)> pay;
  } cases[] = {
      {"free coins of 0",
       [](sky::Harness& h) {
         auto& button = h.create("FreeCoins").add<FreeCoinButton>();
         button.FreeCoinsAmount = 0.0f;
         h.frames(1);
         button.ShowRewardedAd();
         h.seconds(0.5f);
         // Without this, an advert that never finished would also leave the store empty and pass.
         // A failed ASSERT leaves only this lambda, not the whole test.
         ASSERT_TRUE(h.log().contains(sky::LogLevel::info, "The ad was successfully shown."));
       }},
      {"a gem pack of 0", [](sky::Harness& h) { h.create("Shop").add<GemShop>().BuyGems(0.0f); }},
      {"a coin pack of 0 for 0 Gems",
       [](sky::Harness& h) {
         auto& shop = h.create("Shop").add<CoinShop>();
         // An unwritten balance reads as 0, which equals the price, so the purchase goes through
         // instead of being refused.
         shop.GemAmount = {0.0f, 0.0f, 0.0f, 0.0f};
         shop.BuySparks1(0.0f);
       }},
      {"a coin worth 0",
       [](sky::Harness& h) { h.create("Controller").add<GameController>().AddSparkz(0.0f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    economy_test::ClockedWorld w;
    c.pay(w.h);
    // Looks at the keys because a stored 0 would read the same as no balance at all.
    EXPECT_TRUE(w.h.world().store().keys().empty());
  }
}

TEST(BalanceKeepers, LabelsFollowTheStoredBalancesEveryFrame) {
  sky::Harness h;
  sky::PrefStore& s = h.world().store();
  auto& coins = h.create("Coins").add<sky::Label>();
  auto& gems = h.create("Gems").add<sky::Label>();
  h.create("CoinKeeper").add<CoinKeeper>().SparkzText = coins.ref_as<sky::Label>();
  h.create("GemKeeper").add<GemKeeper>().Gemtext = gems.ref_as<sky::Label>();
  h.frames(1);
  EXPECT_EQ(coins.text, "0");
  EXPECT_EQ(gems.text, "0");
  // Written straight to the store with no call to the keepers: the next frame alone must bring the
  // labels up to date.
  write(s, Keys::Sparkz(), 1500.0f);
  write(s, Keys::Gems(), 12.5f);
  h.frames(1);
  EXPECT_EQ(coins.text, "1500");
  EXPECT_EQ(gems.text, "12.5");
}

}  // namespace
}  // namespace skylance
