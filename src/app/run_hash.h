#pragma once
// The state hash of a run's end: the world's own hash (every live object's name, active flag,
// placement and component list) together with every reflected field of every live component and
// every key and value of the store. Two runs that end with the same hash ended in the same state
// as far as the game can tell. Handles count by their target's slot and generation, which the
// deterministic creation order makes the same from run to run.

#include <cstdint>
#include <string>

namespace sky {
class World;
}

namespace skylance_app {

uint64_t run_state_hash(sky::World& world);
// Sixteen hexadecimal digits.
std::string hash_text(uint64_t hash);

}  // namespace skylance_app
