#pragma once
// The page's storage (window.localStorage): texts by key that outlive the page, written and read
// at once. Each call asks the browser through a few lines of JavaScript; an exception there (the
// storage full, disabled, or forbidden in a private window) comes back as the call's error. In a
// native build there is no such storage and every call fails, saying so.

#include "engine/store/text_slot.h"

namespace sky {

class LocalStorageSlot final : public TextSlot {
 public:
  bool read(std::string_view key, std::optional<std::string>& text, std::string& error) override;
  bool write(std::string_view key, std::string_view text, std::string& error) override;
  bool remove(std::string_view key, std::string& error) override;
};

}  // namespace sky
