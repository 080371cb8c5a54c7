#include "engine/store/browser_backend.h"

#include "engine/log/log.h"
#include "engine/store/pref_store.h"

namespace sky {

namespace {

constexpr const char* keeping_in_memory = "; keeping preferences in memory for this run";
// Every error that means this run's progress is not being kept says so in these words.
constexpr const char* not_saved = "; progress will not be saved";

std::string in_quotes(std::string_view key) {
  return "'" + std::string(key) + "'";
}

}  // namespace

std::string BrowserBackend::slot_key(std::string_view profile) {
  return "skylance.save." + std::string(profile);
}

BrowserBackend::BrowserBackend(std::shared_ptr<TextSlot> slot, std::string_view profile, Log& log)
    : slot_(std::move(slot)),
      key_(slot_key(profile)),
      log_(log),
      failures_(PrefStore::failure_report_interval) {
  if (profile.empty() || profile.find('\0') != std::string_view::npos) {
    log_.error("profile name " + in_quotes(profile) + " is empty or holds a NUL" +
               keeping_in_memory + not_saved);
    ++failures_reported_;
    return;
  }
  load();
}

std::string BrowserBackend::name() const {
  return "browser save " + in_quotes(key_);
}

SaveRows BrowserBackend::take_loaded() {
  return std::move(loaded_);
}

// ---- Opening -------------------------------------------------------------------------------

void BrowserBackend::load() {
  std::optional<std::string> text;
  std::string error;
  if (!slot_->read(key_, text, error)) {
    // What is there cannot be seen, so nothing may be written over it.
    log_.error("cannot read " + name() + ": " + error + keeping_in_memory + not_saved);
    ++failures_reported_;
    return;
  }
  usable_ = true;
  if (!text) return;  // a new profile
  std::optional<save_text::Decoded> save = save_text::decode(*text, error);
  if (!save) {
    move_aside(*text, error);
    return;
  }
  loaded_ = std::move(save->rows);
  kept_ = std::move(save->unusable);
  if (!save->named.empty()) log_.warning(unusable_values_line(name(), save->named));
}

// The text under the key is no save of ours: keep it under a key of its own, never overwrite it.
void BrowserBackend::move_aside(const std::string& text, const std::string& what) {
  std::string error, aside;
  bool moved = false;
  for (int n = 1;; ++n) {
    aside = key_ + ".damaged-" + std::to_string(n);
    std::optional<std::string> taken;
    if (!slot_->read(aside, taken, error)) break;
    if (taken) continue;
    moved = slot_->write(aside, text, error);
    break;
  }
  if (!moved) {
    usable_ = false;
    log_.error(name() + " is damaged (" + what + ") and cannot be moved aside: " + error +
               keeping_in_memory + not_saved);
    ++failures_reported_;
    return;
  }
  // With the copy made, a key that cannot be removed is overwritten by the first commit anyway.
  slot_->remove(key_, error);
  log_.error(name() + " is damaged (" + what + "); moved it to " + in_quotes(aside) +
             " and started an empty store");
}

// ---- Committing ----------------------------------------------------------------------------

bool BrowserBackend::write(const SaveBatch& batch) {
  if (!usable_) return true;
  static const save_text::KeptValues none;
  const std::string text = save_text::encode(batch.rows, batch.delete_all ? none : kept_);
  std::string error;
  if (!slot_->write(key_, text, error)) {
    if (failures_.failed(FailureReport::Clock::now())) {
      log_.error("progress will not be saved: " + error + " (" + name() +
                 "); keeping it in memory and retrying at every commit");
      ++failures_reported_;
    }
    return false;
  }
  if (failures_.succeeded()) log_.info("progress is saved again (" + name() + ")");
  if (batch.delete_all) kept_.clear();
  // A damaged value's key written again holds the new value from now on.
  for (const std::string& key : batch.changed) kept_.erase(key);
  return true;
}

void BrowserBackend::close(const SaveBatch& batch) {
  if (!batch.empty() && !write(batch) && usable_)
    log_.error("the last changes could not be saved to " + name() + " and are lost");
}

}  // namespace sky
