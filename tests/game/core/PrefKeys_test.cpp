// The saved-progress keys: their spelling, their store type, and indexed keys from integer and
// real indices.

#include "game/core/PrefKeys.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/log/log.h"
#include "engine/store/pref_store.h"

namespace skylance {
namespace {

enum class Type { integer, real, text };

struct Spelled {
  std::string name;
  Type type;
};

template <class T>
Spelled spelled(const Key<T>& key) {
  if constexpr (std::is_same_v<T, int>)
    return {key.name, Type::integer};
  else if constexpr (std::is_same_v<T, float>)
    return {key.name, Type::real};
  else
    return {key.name, Type::text};
}

// The save file outlives every build of the game: a renamed key or a changed type loses progress.
TEST(PrefKeys, EveryKeyHasItsSavedNameAndType) {
  const struct {
    Spelled key;
    const char* name;
    Type type;
  } cases[] = {
      {spelled(Keys::Sparkz()), "Sparkz", Type::real},
      {spelled(Keys::Gems()), "Gems", Type::real},
      {spelled(Keys::HighScore()), "HighScore", Type::real},
      {spelled(Keys::HighScoreSurvival()), "HighScoreSurvival", Type::real},
      {spelled(Keys::HighScoreBoss()), "HighScoreBoss", Type::real},
      {spelled(Keys::MaximumKills()), "MaximumKills", Type::real},
      {spelled(Keys::LongestDuration()), "LongestDuration", Type::real},
      {spelled(Keys::MissionData(1)), "MissionData1", Type::integer},
      {spelled(Keys::Stars(3)), "Stars3", Type::integer},
      {spelled(Keys::ShipName(0)), "ShipName0", Type::text},
      {spelled(Keys::PlayerSpeed(1)), "PlayerSpeed1", Type::real},
      {spelled(Keys::PlayerDamage(0)), "PlayerDamage0", Type::real},
      {spelled(Keys::PlayerHealth(4)), "PlayerHealth4", Type::real},
      {spelled(Keys::PlayerAbility(2)), "PlayerAbility2", Type::real},
      {spelled(Keys::PlayerLevel(5)), "PlayerLevel5", Type::real},
      {spelled(Keys::PlayerMaxLevel(6)), "PlayerMaxLevel6", Type::real},
      {spelled(Keys::ShipCost(7)), "ShipCost7", Type::real},
      {spelled(Keys::ShipBought(8)), "ShipBought8", Type::integer},
      {spelled(Keys::ShipSelected()), "ShipSelected", Type::integer},
      {spelled(Keys::FirstTime()), "FirstTime", Type::integer},
      {spelled(Keys::CurrentEnergy()), "CurrentEnergy", Type::real},
      {spelled(Keys::LastCount()), "LastCount", Type::text},
      {spelled(Keys::CountingStarted()), "CountingStarted", Type::integer},
      {spelled(Keys::NoAds()), "NoAds", Type::integer},
      {spelled(Keys::resolutionindex()), "resolutionindex", Type::integer},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.key.name, c.name);
    EXPECT_EQ(c.key.type, c.type) << c.name;
    // The tools find the same type by the key's name.
    const SavedKey* row = saved_key(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(static_cast<int>(row->type), static_cast<int>(c.type)) << c.name;
  }
}

// Only the names the game forms are its keys: a word alone, other digits or another case are not.
TEST(PrefKeys, ANameIsASavedKeyOnlyAsTheGameSpellsIt) {
  const struct {
    const char* name;
    const char* row;  // null: not a key the game saves
  } cases[] = {
      {"HighScore", "HighScore"},
      {"HighScoreSurvival", "HighScoreSurvival"},
      {"PlayerMaxLevel12", "PlayerMaxLevel"},
      {"Stars-1", "Stars"},  // what indexed_key writes for a ship or mission of -1
      {"HighScoreX", nullptr},
      {"sparkz", nullptr},
      {"Stars", nullptr},
      {"Stars03", nullptr},
      {"Stars+3", nullptr},
      {"Stars3x", nullptr},
      {"Stars99999999999999999999", nullptr},
      {"ShipSelected0", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SavedKey* row = saved_key(c.name);
    EXPECT_EQ(row ? row->word : std::string_view("(none)"), c.row ? c.row : "(none)");
  }
}

TEST(PrefKeys, IndexedKeysAreThePrefixAndPlainDecimalDigits) {
  const struct {
    std::string key;
    const char* want;
  } cases[] = {
      {Keys::Stars(0).name, "Stars0"},
      {Keys::Stars(12).name, "Stars12"},
      {Keys::MissionData(100).name, "MissionData100"},
      // A ship index held as a real gives the integer's digits, never "2.0" or "2.000000".
      {Keys::PlayerAbility(2.0f).name, "PlayerAbility2"},
      {Keys::PlayerSpeed(0.0f).name, "PlayerSpeed0"},
      {Keys::PlayerDamage(10.0f).name, "PlayerDamage10"},
      {Keys::PlayerLevel(123.0f).name, "PlayerLevel123"},
      // A real index that lost a little in arithmetic still names the same ship.
      {Keys::PlayerHealth(2.9999998f).name, "PlayerHealth3"},
      {Keys::ShipCost(1.0000001f).name, "ShipCost1"},
      // Loop counters and doubles form the same keys as plain integers.
      {Keys::ShipBought(size_t{4}).name, "ShipBought4"},
      {Keys::ShipName(5.0).name, "ShipName5"},
      // A damaged real (not a number) names ship 0 instead of an unrepresentable number.
      {Keys::PlayerSpeed(std::numeric_limits<float>::quiet_NaN()).name, "PlayerSpeed0"},
      {Keys::PlayerSpeed(std::numeric_limits<float>::infinity()).name, "PlayerSpeed0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key, c.want);
}

class PrefKeysStore : public ::testing::Test {
 protected:
  sky::Log log;
  std::unique_ptr<sky::PrefStore> store = sky::PrefStore::open_in_memory(log);
};

// The catalogue writes a ship's keys with an integer index, the flying ship reads them with a real.
TEST_F(PrefKeysStore, RealIndexReadsWhatIntegerIndexWrote) {
  write(*store, Keys::PlayerAbility(2), 4.5f);
  EXPECT_EQ(read(*store, Keys::PlayerAbility(2.0f)), 4.5f);
  EXPECT_EQ(read(*store, Keys::PlayerAbility(3.0f)), 0.0f);
}

// A gem pickup and the gem shop both go through the one real-number balance.
TEST_F(PrefKeysStore, GemBalanceIsOneRealValue) {
  write(*store, Keys::Gems(), 12.5f);
  write(*store, Keys::Gems(), read(*store, Keys::Gems()) + 5.0f);
  EXPECT_EQ(read(*store, Keys::Gems()), 17.5f);
  EXPECT_EQ(store->get_float("Gems"), 17.5f);
  EXPECT_EQ(store->get_int("Gems"), 0) << "held as a real, not an integer";
}

}  // namespace
}  // namespace skylance
