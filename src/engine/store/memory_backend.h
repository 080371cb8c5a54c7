#pragma once
// A backend that keeps nothing: every commit succeeds and the values live as long as the store.

#include "engine/store/save_backend.h"

namespace sky {

class MemoryBackend final : public SaveBackend {
 public:
  SaveRows take_loaded() override { return {}; }
  bool write(const SaveBatch&) override { return true; }
  void close(const SaveBatch&) override {}
  bool persistent() const override { return false; }
  bool holds_unusable_values() const override { return false; }
  int failures_reported() const override { return 0; }
};

}  // namespace sky
