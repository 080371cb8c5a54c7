/*
 * Hands out fixed-size slots cut from larger chunks. A released slot is reused first, the latest
 * one before the others; otherwise the next unused slot of the last chunk is taken, and a new
 * chunk is added when that one is full. Chunks are freed only with the pool.
 */
#include "engine/core/slab_pool.h"

#include <algorithm>
#include <cassert>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SKY_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKY_POOL_ASAN 1
#endif
#endif

#ifdef SKY_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define SKY_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SKY_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SKY_POISON(p, n) ((void)(p), (void)(n))
#define SKY_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace sky {
namespace {
constexpr size_t kChunkBytes = 64 * 1024;
}  // namespace

// Size 20 with align 8 gives 24-byte slots, 2730 to a chunk; a slot larger than kChunkBytes gets a
// chunk to itself.
SlabPool::SlabPool(size_t size, size_t align)
    : slot_size_((std::max(size, sizeof(void*)) + align - 1) / align * align),
      align_(std::max(align, alignof(void*))),
      per_chunk_(std::max<size_t>(1, kChunkBytes / slot_size_)) {}

SlabPool::~SlabPool() {
  // Whatever is left is given back with the chunks; the owner destroyed the items first.
  for (auto& c : chunks_) SKY_UNPOISON(c.get(), per_chunk_ * slot_size_);
}

void SlabPool::FreeChunk::operator()(std::byte* p) const {
  ::operator delete(p, std::align_val_t(align));
}

void SlabPool::add_chunk() {
  const size_t bytes = (per_chunk_ * slot_size_ + align_ - 1) / align_ * align_;
  auto* p = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(align_)));
  SKY_POISON(p, bytes);
  chunks_.emplace_back(p, FreeChunk{align_});
  used_in_last_ = 0;
}

void* SlabPool::allocate() {
  void* slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (chunks_.empty() || used_in_last_ == per_chunk_) add_chunk();
    slot = chunks_.back().get() + used_in_last_++ * slot_size_;
  }
  SKY_UNPOISON(slot, slot_size_);
  ++live_;
  return slot;
}

void SlabPool::release(void* slot) {
  assert(live_ > 0);
  // Runs no destructor. Free slots are listed in free_, not inside themselves, so they can stay
  // poisoned until reused.
  SKY_POISON(slot, slot_size_);
  free_.push_back(slot);
  --live_;
}

}  // namespace sky
