/*
 * Carries one ship's data between the component and the preference store, under keys built from
 * _index. SaveState and sync_with_store must cover the same fields: one missing from either would
 * not survive a reload.
 */
#include "game/economy/modelShip.h"

#include "game/core/PrefKeys.h"

namespace skylance {

void modelShip::reflect(sky::Fields& f) {
  f("_Speed", _Speed);
  f("_Damage", _Damage);
  f("_Health", _Health);
  f("_AbilityDuration", _AbilityDuration);
  f("_index", _index);
  f("_level", _level);
  f("_Cost", _Cost);
  f("_Bought", _Bought);
  f("_maxlevel", _maxlevel);
  f("Name", Name);
  // A stored level of 0 means "never saved": a ship starting there would be written afresh at
  // every menu load and its first upgrade would cost nothing.
  f.need("_level", [this] { return _level >= 1.0f ? "" : std::string("must be at least 1"); });
}

// Overwrites the stored ship without comparing, so code that changes a ship with saved keys calls
// sync_with_store first.
void modelShip::SaveState() {
  sky::PrefStore& s = world().store();
  write(s, Keys::ShipName(_index), Name);
  write(s, Keys::PlayerSpeed(_index), _Speed);
  write(s, Keys::PlayerDamage(_index), _Damage);
  write(s, Keys::PlayerHealth(_index), _Health);
  write(s, Keys::PlayerAbility(_index), _AbilityDuration);
  write(s, Keys::PlayerLevel(_index), _level);
  write(s, Keys::PlayerMaxLevel(_index), _maxlevel);
  write(s, Keys::ShipCost(_index), _Cost);
  write(s, Keys::ShipBought(_index), _Bought);
}

void modelShip::sync_with_store() {
  const sky::PrefStore& s = world().store();
  // The level key doubles as the "saved" mark, which works because a valid level is at least 1. A
  // new ship reads 0 and is saved; a stored level 3 replaces an authored 1.
  if (read(s, Keys::PlayerLevel(_index)) == 0.0f) {
    SaveState();
    return;
  }
  Name = read(s, Keys::ShipName(_index));
  _Speed = read(s, Keys::PlayerSpeed(_index));
  _Damage = read(s, Keys::PlayerDamage(_index));
  _Health = read(s, Keys::PlayerHealth(_index));
  _AbilityDuration = read(s, Keys::PlayerAbility(_index));
  _level = read(s, Keys::PlayerLevel(_index));
  _maxlevel = read(s, Keys::PlayerMaxLevel(_index));
  _Cost = read(s, Keys::ShipCost(_index));
  _Bought = read(s, Keys::ShipBought(_index));
}

}  // namespace skylance
