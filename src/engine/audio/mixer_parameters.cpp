/*
 * Looks names up in a map whose keys are fixed at construction; set() overwrites a found entry and
 * never inserts one.
 */
#include "engine/audio/mixer_parameters.h"

#include "engine/log/log.h"

namespace sky {

bool MixerParameters::set(std::string_view name, float value, Log& log) {
  auto it = values_.find(name);
  if (it == values_.end()) {
    log.warning("audio: the mixer exposes no parameter '" + std::string(name) + "'");
    return false;
  }
  it->second = value;
  return true;
}

float MixerParameters::get(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

}  // namespace sky
