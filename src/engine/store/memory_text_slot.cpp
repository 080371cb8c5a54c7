/*
 * Keeps texts in a map in memory; while a failure text is set, the calls it covers return it as
 * their error and leave the map alone.
 */
#include "engine/store/memory_text_slot.h"

namespace sky {

bool MemoryTextSlot::read(std::string_view key, std::optional<std::string>& text,
                          std::string& error) {
  if (read_failure_) {
    error = *read_failure_;
    return false;
  }
  const auto it = texts_.find(key);
  // A missing key is a successful read without text, which BrowserBackend takes as a new profile.
  text = it == texts_.end() ? std::nullopt : std::optional<std::string>(it->second);
  return true;
}

bool MemoryTextSlot::write(std::string_view key, std::string_view text, std::string& error) {
  if (write_failure_) {
    error = *write_failure_;
    return false;
  }
  texts_.insert_or_assign(std::string(key), std::string(text));
  ++writes_;
  return true;
}

bool MemoryTextSlot::remove(std::string_view key, std::string& error) {
  // Removal shares the failure set for writes.
  if (write_failure_) {
    error = *write_failure_;
    return false;
  }
  if (const auto it = texts_.find(key); it != texts_.end()) texts_.erase(it);
  return true;
}

}  // namespace sky
