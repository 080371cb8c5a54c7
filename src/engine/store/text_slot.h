#pragma once
// Texts by key in storage that is kept between runs: the page's storage in the browser
// (LocalStorageSlot) or memory (MemoryTextSlot, for tests and tools). The browser backend keeps a
// save in one such text; this seam lets the same backend run natively under test.

#include <optional>
#include <string>
#include <string_view>

namespace sky {

class TextSlot {
 public:
  virtual ~TextSlot() = default;

  // The text under `key` in `text` (nothing when there is none) and true; false, with `error`
  // saying why, when the storage cannot be read at all (disabled, a private window's rule).
  virtual bool read(std::string_view key, std::optional<std::string>& text, std::string& error) = 0;
  // Stores `text` under `key`, replacing what was there; false, with `error`, when the storage
  // refuses it (full, read-only) and the old text stays.
  virtual bool write(std::string_view key, std::string_view text, std::string& error) = 0;
  // Removes `key` (nothing to do when it is absent); false, with `error`, when that fails.
  virtual bool remove(std::string_view key, std::string& error) = 0;
};

}  // namespace sky
