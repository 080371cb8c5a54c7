#pragma once
// A mission briefing, typed into the mission log's label with a typing sound per character.

#include <string>

#include "engine/core/fields.h"

namespace skylance {

struct MissionLog {
  std::string log;  // the briefing text
  void reflect(sky::Fields& f) { f("log", log); }
};

}  // namespace skylance
