#pragma once
// One ship of the catalogue: its authored data (stats, level, price, owned flag, name) and the
// nine keys that carry them to the flying ship ("PlayerSpeed" + index and the rest).
//
// Before its first frame a model whose ship was never saved writes its authored state; one whose
// ship has saved keys takes up the stored state instead, so a purchase or an upgrade carries on
// from the stored level and stats and never lowers them.

#include <string>

#include "engine/world/world.h"

namespace skylance {

class modelShip : public sky::Component {
  SKY_COMPONENT(modelShip)
 public:
  float _Speed = 0.0f;            // units per second
  float _Damage = 0.0f;           // per shot
  float _Health = 0.0f;           // hull points
  float _AbilityDuration = 0.0f;  // seconds
  int _index = 0;                 // place in the catalogue; suffix of its keys
  float _level = 1.0f;            // current upgrade level, 1 or more
  float _Cost = 0.0f;             // Sparkz
  int _Bought = 0;                // 1 = owned
  float _maxlevel = 1.0f;
  std::string Name;

  void reflect(sky::Fields& f) override;
  void on_start() override { sync_with_store(); }

  // Writes all nine keys of the ship from the model.
  void SaveState();
  // Saves the model when its ship has no keys yet ("PlayerLevel" reads 0), else takes them up.
  void sync_with_store();
};

}  // namespace skylance
