#pragma once
// Memory for many items of one size: slots carved from chunks of a few tens of kilobytes, so the
// items made one after another sit side by side, their addresses never move, and a freed slot is
// taken again by the next item (the last freed first). The world keeps its objects and each
// component type in one of these: passes that walk them in creation order read memory in order,
// and building or clearing a scene costs the same per item at any size, where tens of thousands
// of separate allocations leave the allocator merging and splitting blocks.
//
// A freed slot is poisoned for AddressSanitizer until it is taken again, so a read through a
// stale pointer is still reported.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sky {

class SlabPool {
 public:
  SlabPool(size_t size, size_t align);
  ~SlabPool();
  SlabPool(const SlabPool&) = delete;
  SlabPool& operator=(const SlabPool&) = delete;

  // Uninitialised memory for one item; the caller constructs it in place.
  void* allocate();
  // Takes back a slot from allocate() whose item was destroyed.
  void release(void* slot);

  size_t slot_size() const { return slot_size_; }
  // A number its owner gives it, to name it in less room than a pointer.
  uint16_t id() const { return id_; }
  void set_id(uint16_t id) { id_ = id; }
  size_t live() const { return live_; }

 private:
  struct FreeChunk {
    size_t align;
    void operator()(std::byte* p) const;
  };
  void add_chunk();

  size_t slot_size_;
  size_t align_;
  size_t per_chunk_;
  std::vector<std::unique_ptr<std::byte, FreeChunk>> chunks_;
  size_t used_in_last_ = 0;  // slots of the newest chunk handed out so far
  std::vector<void*> free_;  // released slots, the last released at the back
  size_t live_ = 0;
  uint16_t id_ = 0;
};

}  // namespace sky
