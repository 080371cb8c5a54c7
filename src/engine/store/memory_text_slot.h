#pragma once
// Texts kept in memory, standing in for the page's storage natively: the browser backend's tests
// and tools run over it. Its storage can be made to refuse writes or reads, as a browser does when
// its storage is full or disabled.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/store/text_slot.h"

namespace sky {

class MemoryTextSlot final : public TextSlot {
 public:
  bool read(std::string_view key, std::optional<std::string>& text, std::string& error) override;
  bool write(std::string_view key, std::string_view text, std::string& error) override;
  bool remove(std::string_view key, std::string& error) override;

  // From now on every write (or read) fails with `reason`, until called with nothing.
  void fail_writes(std::optional<std::string> reason) { write_failure_ = std::move(reason); }
  void fail_reads(std::optional<std::string> reason) { read_failure_ = std::move(reason); }

  // What is stored, by key; and how many writes were kept.
  const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }
  size_t writes() const { return writes_; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::optional<std::string> write_failure_;
  std::optional<std::string> read_failure_;
  size_t writes_ = 0;
};

}  // namespace sky
