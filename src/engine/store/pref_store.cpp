// The preference store: opening it over a backend, and the in-memory copy that the game reads and
// writes, with what changed since the last commit.

#include "engine/store/pref_store.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/store/browser_backend.h"
#include "engine/store/local_storage_slot.h"
#include "engine/store/memory_backend.h"
#ifndef __EMSCRIPTEN__
#include "engine/store/sqlite_backend.h"
#endif

namespace sky {

namespace {

namespace fs = std::filesystem;

uint32_t bits_of(float f) {
  // Copying the bytes is the defined way to view a float as an integer; reading it through a cast
  // pointer would break the aliasing rules.
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

bool same_value(const SaveValue& a, const SaveValue& b) {
  // A change of type is a change even when the numbers agree: integer 0 written over real 0.0f
  // replaces it.
  if (a.index() != b.index()) return false;
  // Bit equality: -0.0f differs from 0.0f and a NaN equals itself, so every distinct stored
  // value counts as a change and no write of the same value does.
  if (a.index() == kind_float) return bits_of(std::get<float>(a)) == bits_of(std::get<float>(b));
  return a == b;
}

}  // namespace

// ---- Opening -------------------------------------------------------------------------------

PrefStore::PrefStore(std::unique_ptr<SaveBackend> backend, std::filesystem::path path)
    : path_(std::move(path)), backend_(std::move(backend)), values_(backend_->take_loaded()) {}

std::unique_ptr<PrefStore> PrefStore::open_with(std::unique_ptr<SaveBackend> backend,
                                                std::filesystem::path path) {
  // The constructor is private, so std::make_unique could not call it from here.
  return std::unique_ptr<PrefStore>(new PrefStore(std::move(backend), std::move(path)));
}

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& path, Log& log) {
#ifdef __EMSCRIPTEN__
  // The web build keeps saves in the browser (open_browser) and has no SQLite to read a file with.
  log.error("save file '" + path.string() +
            "': save files need the native build; keeping preferences in memory for this run");
  return open_with(std::make_unique<MemoryBackend>(), path);
#else
  return open_with(SqliteBackend::open(path, log), path);
#endif
}

std::unique_ptr<PrefStore> PrefStore::open_in_memory(Log&) {
  return open_with(std::make_unique<MemoryBackend>());
}

std::unique_ptr<PrefStore> PrefStore::open_browser(std::string_view profile, Log& log) {
  return open_browser(profile, std::make_shared<LocalStorageSlot>(), log);
}

std::unique_ptr<PrefStore> PrefStore::open_browser(std::string_view profile,
                                                   std::shared_ptr<TextSlot> slot, Log& log) {
  return open_with(std::make_unique<BrowserBackend>(std::move(slot), profile, log));
}

PrefStore::~PrefStore() {
  // Runs even with nothing pending, since the backend closes here too. The batch refers to values_
  // and pending_, which are destroyed before backend_, so this belongs in the body and not in the
  // backend's destructor.
  backend_->close(pending_batch());
}

std::filesystem::path PrefStore::default_path(std::string_view profile) {
  // The explicit length 2 keeps the NUL in the searched set; without it the view would end at the
  // slash.
  if (profile.empty() || profile == "." || profile == ".." ||
      profile.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    throw std::invalid_argument("profile name '" + std::string(profile) +
                                "' is not a plain file name");
  fs::path base;
  // An empty or relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute())
    base = xdg;
  else if (home && *home)
    base = fs::path(home) / ".local" / "share";
  // The suffix is appended to the text, so a profile "a.b" gives "a.b.db"; replacing the extension
  // would lose the ".b".
  return base / "skylance" / (std::string(profile) + ".db");
}

// ---- Reading and writing -------------------------------------------------------------------

int PrefStore::get_int(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : 0;
}

float PrefStore::get_float(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

std::string PrefStore::get_string(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

void PrefStore::set_int(std::string_view key, int value) {
  // The braces make the compiler reject a platform whose int does not fit 32 bits.
  write(key, int32_t{value});
}
void PrefStore::set_float(std::string_view key, float value) {
  write(key, value);
}
void PrefStore::set_string(std::string_view key, std::string_view value) {
  write(key, std::string(value));
}

void PrefStore::write(std::string_view key, SaveValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // The comparison is with the current value, not the last committed one: after a commit of 5,
    // setting 6 and then 5 leaves the key pending and changed.
    if (same_value(it->second, value)) return;
    it->second = std::move(value);
  } else {
    it = values_.emplace(std::string(key), std::move(value)).first;
  }
  // The key is in values_ by now, which keeps the rule that every pending key has a row there.
  pending_.insert(it->first);
  changed_.insert(it->first);
}

void PrefStore::delete_all() {
  // Empty values_ means pending_ is empty too, so there is nothing to drop unless the save still
  // holds values that could not be loaded.
  if (values_.empty() && !backend_->holds_unusable_values()) return;
  // The names must be noted before the clear below loses them.
  for (const auto& entry : values_) changed_.insert(entry.first);
  values_.clear();
  // These keys have no row any more, and SaveDatabase::write dereferences the lookup of each
  // pending key. Keys set later gather afresh: set a, delete_all, set b commits as a removal of
  // all rows followed by b alone.
  pending_.clear();
  pending_delete_all_ = true;
}

std::vector<std::string> PrefStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

std::optional<PrefStore::StoredValue> PrefStore::find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> PrefStore::changed_keys() const {
  return std::vector<std::string>(changed_.begin(), changed_.end());
}

void PrefStore::clear_changed() {
  // Leaves pending_ alone, so values not yet committed still reach the backend.
  changed_.clear();
}

// ---- Committing ----------------------------------------------------------------------------

void PrefStore::commit() {
  // A backend's write expects a batch that is not empty.
  if (!has_pending()) return;
  if (!backend_->write(pending_batch())) return;  // kept pending: the backend said why
  // Cleared only after the write returns, because the batch refers to this very set. changed_
  // stays, as it is reset separately.
  pending_.clear();
  pending_delete_all_ = false;
}

}  // namespace sky
