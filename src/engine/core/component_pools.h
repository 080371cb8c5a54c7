#pragma once
// The world's memory for components: one slab pool for each component class (its kind and
// size), made on the first component of that class. Rigid bodies sit beside rigid bodies and
// colliders beside colliders, in the order they were made, for the passes that walk them.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/slab_pool.h"

namespace sky {

struct ComponentKind;

class ComponentPools {
 public:
  // Numbered from 1 in the order they were made (0 names no pool).
  SlabPool& of(const ComponentKind* kind, size_t size, size_t align);
  SlabPool& at(uint16_t id) { return *by_id_[id - 1]; }

 private:
  struct Key {
    const ComponentKind* kind;
    size_t size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.kind) ^ (k.size * 0x9E3779B97F4A7C15ULL);
    }
  };
  // Looked up by key only, never walked: the pools' order is not the game's.
  std::unordered_map<Key, std::unique_ptr<SlabPool>, KeyHash> pools_;
  std::vector<SlabPool*> by_id_;
};

inline SlabPool& ComponentPools::of(const ComponentKind* kind, size_t size, size_t align) {
  auto& pool = pools_[Key{kind, size}];
  if (!pool) {
    pool = std::make_unique<SlabPool>(size, align);
    by_id_.push_back(pool.get());
    pool->set_id(static_cast<uint16_t>(by_id_.size()));
  }
  return *pool;
}

}  // namespace sky
