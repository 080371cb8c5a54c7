#pragma once
// Every key of the saved progress, in one place. A key knows its store type, so a reader and a
// writer of the same key cannot disagree about it:
//   float coins = read(store, Keys::Sparkz());
//   write(store, Keys::Stars(3), 2);            // "Stars3", an integer
//   read(store, Keys::PlayerAbility(2.0f));     // "PlayerAbility2": a ship index held as a real
//                                               // gives the same digits as the integer
// Absent keys read 0, 0 or "": there is no "exists" query, so 0 means "never written".

#include <concepts>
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

namespace Keys {
// Currencies and records (reals).
inline Key<float> Sparkz() {
  return {"Sparkz"};
}
inline Key<float> Gems() {
  return {"Gems"};
}
inline Key<float> HighScore() {
  return {"HighScore"};
}
inline Key<float> HighScoreSurvival() {
  return {"HighScoreSurvival"};
}
inline Key<float> HighScoreBoss() {
  return {"HighScoreBoss"};
}
inline Key<float> MaximumKills() {
  return {"MaximumKills"};
}
inline Key<float> LongestDuration() {
  return {"LongestDuration"};
}  // seconds

// Missions, by build index: 1 when open; the stars of the latest completion.
inline Key<int> MissionData(KeyIndex auto mission) {
  return {indexed_key("MissionData", mission)};
}
inline Key<int> Stars(KeyIndex auto mission) {
  return {indexed_key("Stars", mission)};
}

// The ship catalogue, one set per ship index.
inline Key<std::string> ShipName(KeyIndex auto i) {
  return {indexed_key("ShipName", i)};
}
inline Key<float> PlayerSpeed(KeyIndex auto i) {
  return {indexed_key("PlayerSpeed", i)};
}
inline Key<float> PlayerDamage(KeyIndex auto i) {
  return {indexed_key("PlayerDamage", i)};
}
inline Key<float> PlayerHealth(KeyIndex auto i) {
  return {indexed_key("PlayerHealth", i)};
}
inline Key<float> PlayerAbility(KeyIndex auto i) {
  return {indexed_key("PlayerAbility", i)};
}
inline Key<float> PlayerLevel(KeyIndex auto i) {
  return {indexed_key("PlayerLevel", i)};
}
inline Key<float> PlayerMaxLevel(KeyIndex auto i) {
  return {indexed_key("PlayerMaxLevel", i)};
}
inline Key<float> ShipCost(KeyIndex auto i) {
  return {indexed_key("ShipCost", i)};
}
inline Key<int> ShipBought(KeyIndex auto i) {
  return {indexed_key("ShipBought", i)};
}
inline Key<int> ShipSelected() {
  return {"ShipSelected"};
}

// First launch, energy, purchases, display.
inline Key<int> FirstTime() {
  return {"FirstTime"};
}
inline Key<float> CurrentEnergy() {
  return {"CurrentEnergy"};
}
// 100-ns ticks since 0001-01-01 in unsigned decimal digits; "0" while the energy is full.
inline Key<std::string> LastCount() {
  return {"LastCount"};
}
inline Key<int> CountingStarted() {
  return {"CountingStarted"};
}
inline Key<int> NoAds() {
  return {"NoAds"};
}
inline Key<int> resolutionindex() {
  return {"resolutionindex"};
}
}  // namespace Keys

}  // namespace skylance
