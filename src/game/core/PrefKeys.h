#pragma once
// Every key of the saved progress, in one table (saved_keys). A key knows its store type, so a
// reader and a writer of the same key cannot disagree about it:
//   float coins = read(store, Keys::Sparkz());
//   write(store, Keys::Stars(3), 2);            // "Stars3", an integer
//   read(store, Keys::PlayerAbility(2.0f));     // "PlayerAbility2": a ship index held as a real
//                                               // gives the same digits as the integer
// Absent keys read 0, 0 or "": there is no "exists" query, so 0 means "never written".

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/store/pref_store.h"

namespace skylance {

template <class T>
struct Key {
  std::string name;
};

// Mission numbers are integers; ship indices are integers for the catalogue and reals for the
// flying ship and its power bar.
template <class I>
concept KeyIndex = std::integral<I> || std::floating_point<I>;

// A fixed word followed directly by a whole number in decimal digits: no separator, no leading
// zeros. A real index is always a whole number; it is rounded to the nearest one so that a value
// such as 1.9999999 still names ship 2, never "2.0".
std::string indexed_key(std::string_view prefix, long long index);
long long whole_index(double index);
template <KeyIndex I>
std::string indexed_key(std::string_view prefix, I index) {
  if constexpr (std::floating_point<I>)
    return indexed_key(prefix, whole_index(static_cast<double>(index)));
  else
    return indexed_key(prefix, static_cast<long long>(index));
}

int read(const sky::PrefStore& store, const Key<int>& key);
float read(const sky::PrefStore& store, const Key<float>& key);
std::string read(const sky::PrefStore& store, const Key<std::string>& key);
void write(sky::PrefStore& store, const Key<int>& key, int value);
void write(sky::PrefStore& store, const Key<float>& key, float value);
void write(sky::PrefStore& store, const Key<std::string>& key, std::string_view value);
// Removes every key of the saved progress (the settings screen's reset of all progress).
void delete_all(sky::PrefStore& store);

// One payment into or out of a balance ("Sparkz", "Gems", "CurrentEnergy"): the stored value read
// at the moment of paying plus `amount` (negative to spend) is written and returned. A payment of
// 0 writes nothing, so a fresh save with nothing to pay keeps the key absent.
float add_to_balance(sky::PrefStore& store, const Key<float>& balance, float amount);

// The store's three value types.
enum class KeyType { integer, real, text };

// One row of the table of saved keys: a fixed key, or the word of an indexed family that a
// mission number or ship index follows.
struct SavedKey {
  std::string_view word;
  bool indexed;
  KeyType type;
};

// Every key the game saves, with its one store type. The Keys functions below take their names
// and C++ types from this table, and the prefs tool checks a write against it, so the three
// cannot disagree.
inline constexpr SavedKey saved_keys[] = {
    // Currencies and records.
    {"Sparkz", false, KeyType::real},
    {"Gems", false, KeyType::real},
    {"HighScore", false, KeyType::real},
    {"HighScoreSurvival", false, KeyType::real},
    {"HighScoreBoss", false, KeyType::real},
    {"MaximumKills", false, KeyType::real},
    {"LongestDuration", false, KeyType::real},  // seconds
    // Missions, by build index: 1 when open; the stars of the latest completion.
    {"MissionData", true, KeyType::integer},
    {"Stars", true, KeyType::integer},
    // The ship catalogue, one set per ship index, and the equipped ship.
    {"ShipName", true, KeyType::text},
    {"PlayerSpeed", true, KeyType::real},
    {"PlayerDamage", true, KeyType::real},
    {"PlayerHealth", true, KeyType::real},
    {"PlayerAbility", true, KeyType::real},
    {"PlayerLevel", true, KeyType::real},
    {"PlayerMaxLevel", true, KeyType::real},
    {"ShipCost", true, KeyType::real},
    {"ShipBought", true, KeyType::integer},
    {"ShipSelected", false, KeyType::integer},
    // First launch, energy, purchases, display.
    {"FirstTime", false, KeyType::integer},
    {"CurrentEnergy", false, KeyType::real},
    // 100-ns ticks since 0001-01-01 in unsigned decimal digits; "0" while the energy is full.
    {"LastCount", false, KeyType::text},
    {"CountingStarted", false, KeyType::integer},
    {"NoAds", false, KeyType::integer},
    {"resolutionindex", false, KeyType::integer},
};

// The row of a key the game saves ("Stars3" belongs to "Stars": its index written as
// indexed_key writes it); null for any other key.
const SavedKey* saved_key(std::string_view key);

namespace key_table {

// A key word as a template argument, so that the table is searched at compile time.
template <size_t N>
struct Word {
  char text[N]{};
  consteval Word(const char (&word)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = word[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// A word missing from saved_keys does not compile.
consteval KeyType type_of(std::string_view word, bool is_indexed) {
  for (const SavedKey& k : saved_keys)
    if (k.word == word && k.indexed == is_indexed) return k.type;
  throw "the key is not in saved_keys";
}

template <KeyType>
struct ValueType;
template <>
struct ValueType<KeyType::integer> {
  using type = int;
};
template <>
struct ValueType<KeyType::real> {
  using type = float;
};
template <>
struct ValueType<KeyType::text> {
  using type = std::string;
};

template <Word W, bool Indexed>
using KeyOf = Key<typename ValueType<type_of(W.view(), Indexed)>::type>;

template <Word W>
KeyOf<W, false> fixed() {
  return {std::string(W.view())};
}
template <Word W>
KeyOf<W, true> indexed(KeyIndex auto index) {
  return {indexed_key(W.view(), index)};
}

}  // namespace key_table

namespace Keys {
using key_table::fixed;
using key_table::indexed;

// Currencies and records (reals).
inline auto Sparkz() {
  return fixed<"Sparkz">();
}
inline auto Gems() {
  return fixed<"Gems">();
}
inline auto HighScore() {
  return fixed<"HighScore">();
}
inline auto HighScoreSurvival() {
  return fixed<"HighScoreSurvival">();
}
inline auto HighScoreBoss() {
  return fixed<"HighScoreBoss">();
}
inline auto MaximumKills() {
  return fixed<"MaximumKills">();
}
inline auto LongestDuration() {
  return fixed<"LongestDuration">();
}

// Missions, by build index.
inline auto MissionData(KeyIndex auto mission) {
  return indexed<"MissionData">(mission);
}
inline auto Stars(KeyIndex auto mission) {
  return indexed<"Stars">(mission);
}

// The ship catalogue, one set per ship index.
inline auto ShipName(KeyIndex auto i) {
  return indexed<"ShipName">(i);
}
inline auto PlayerSpeed(KeyIndex auto i) {
  return indexed<"PlayerSpeed">(i);
}
inline auto PlayerDamage(KeyIndex auto i) {
  return indexed<"PlayerDamage">(i);
}
inline auto PlayerHealth(KeyIndex auto i) {
  return indexed<"PlayerHealth">(i);
}
inline auto PlayerAbility(KeyIndex auto i) {
  return indexed<"PlayerAbility">(i);
}
inline auto PlayerLevel(KeyIndex auto i) {
  return indexed<"PlayerLevel">(i);
}
inline auto PlayerMaxLevel(KeyIndex auto i) {
  return indexed<"PlayerMaxLevel">(i);
}
inline auto ShipCost(KeyIndex auto i) {
  return indexed<"ShipCost">(i);
}
inline auto ShipBought(KeyIndex auto i) {
  return indexed<"ShipBought">(i);
}
inline auto ShipSelected() {
  return fixed<"ShipSelected">();
}

// First launch, energy, purchases, display.
inline auto FirstTime() {
  return fixed<"FirstTime">();
}
inline auto CurrentEnergy() {
  return fixed<"CurrentEnergy">();
}
inline auto LastCount() {
  return fixed<"LastCount">();
}
inline auto CountingStarted() {
  return fixed<"CountingStarted">();
}
inline auto NoAds() {
  return fixed<"NoAds">();
}
inline auto resolutionindex() {
  return fixed<"resolutionindex">();
}
}  // namespace Keys

}  // namespace skylance
