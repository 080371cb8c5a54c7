#pragma once
// The seam between the preference store and where a save is kept. The store owns the values the
// game reads and writes (its in-memory copy, the typed keys, what changed); a backend only loads
// the rows once at open and writes what changed at each commit, in one go:
//   SqliteBackend   a save file on disk (native builds only)
//   BrowserBackend  the page's storage, one JSON text a profile
//   MemoryBackend   nothing kept: a store for tests and tools
// A backend never throws and never stops the game: what it cannot do it reports on the log it was
// given, and the store goes on with its values in memory.

#include <functional>
#include <set>
#include <string>

#include "engine/store/save_rows.h"

namespace sky {

// One commit's changes. Every key in `changed` is in `rows`, which is the store's whole copy: a
// backend that keeps its save as one text writes all of it, one that found its save replaced under
// the game rewrites it whole from here.
struct SaveBatch {
  const SaveRows& rows;
  const std::set<std::string, std::less<>>& changed;  // keys to write
  bool delete_all = false;  // remove every stored row before writing `changed`
  bool empty() const { return changed.empty() && !delete_all; }
};

class SaveBackend {
 public:
  virtual ~SaveBackend() = default;

  // The rows found at open (empty when there was no save or it could not be used), handed over
  // once to the store that takes this backend.
  virtual SaveRows take_loaded() = 0;

  // Writes a batch that is not empty. True when it is kept (or when nothing is kept at all, as in
  // memory); false when the changes must stay pending and go out with a later commit, merged with
  // what changes meanwhile. A failure is logged by the backend, which knows what to say about it.
  virtual bool write(const SaveBatch& batch) = 0;

  // The last commit, at the store's close, with what is still pending (maybe nothing); reports
  // what could not be saved.
  virtual void close(const SaveBatch& batch) = 0;

  // False when nothing this run writes will be kept.
  virtual bool persistent() const = 0;

  // True while the save holds values found at open that the game could not use (read as absent):
  // a delete_all must still reach the save though the store's copy is empty.
  virtual bool holds_unusable_values() const = 0;

  // How many errors said that progress is not being kept (at open: a save that cannot be used; at
  // a commit: a run of failed writes): what a host shows the player.
  virtual int failures_reported() const = 0;
};

}  // namespace sky
