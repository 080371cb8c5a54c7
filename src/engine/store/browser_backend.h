#pragma once
// A save kept in the page's storage: the profile's whole save as one JSON text (save_text.h) under
// "skylance.save.<profile>", read once at open and written whole, at once, at each commit that
// changed something (a commit a tick at most, a few kilobytes).
//
// A text that is not a save (damaged, another program's, another version) is moved aside to
// "skylance.save.<profile>.damaged-<n>" (n the first free number), with an error naming both keys
// and what is wrong, and an empty store starts; when it cannot be moved it stays as it is and
// nothing is saved this run. Storage that cannot be read at all (disabled) also keeps this run in
// memory, with an error. A write the browser refuses (its storage full, a private window) is one
// error, "progress will not be saved: <why>", when saving starts to fail, and one line when it
// works again (at most one such pair per PrefStore::failure_report_interval); the changes stay
// pending and go out whole with the next commit that works, and the game goes on meanwhile.

#include <memory>
#include <string>
#include <string_view>

#include "engine/store/failure_report.h"
#include "engine/store/save_backend.h"
#include "engine/store/save_text.h"
#include "engine/store/text_slot.h"

namespace sky {

class Log;

class BrowserBackend final : public SaveBackend {
 public:
  // The key a profile's save is kept under.
  static std::string slot_key(std::string_view profile);

  // Reads the save of `profile` from `slot`. `log` must outlive the backend.
  BrowserBackend(std::shared_ptr<TextSlot> slot, std::string_view profile, Log& log);

  SaveRows take_loaded() override;
  bool write(const SaveBatch& batch) override;
  void close(const SaveBatch& batch) override;
  bool persistent() const override { return usable_; }
  bool holds_unusable_values() const override { return !kept_.empty(); }
  int failures_reported() const override { return failures_reported_; }

 private:
  void load();
  void move_aside(const std::string& text, const std::string& what);
  std::string name() const;  // "browser save '<key>'", for messages

  std::shared_ptr<TextSlot> slot_;
  std::string key_;
  Log& log_;
  bool usable_ = false;  // the save may be written: it was read, and is ours or absent
  SaveRows loaded_;
  save_text::KeptValues kept_;  // damaged values found at open, written back until replaced
  FailureReport failures_;
  int failures_reported_ = 0;
};

}  // namespace sky
