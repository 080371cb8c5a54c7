#pragma once
// `skylance prefs [--save PATH] dump | get KEY | set KEY int|float|text VALUE [--force] | reset`:
// reads and edits a save file from the shell. Without --save it works on the default save file (see
// PrefStore::default_path). Reading a save file that does not exist creates none.
//
//   dump   every key, its type and value, one per line ("Sparkz float 120"; texts quoted), or
//          with --json one object {"Sparkz": {"type": "float", "value": 120}, ...}
//   get    the value of one key, as it is (exit 1 when the key is absent)
//   set    writes one key; the value must read as the type: a whole number in the 32-bit range, a
//          finite decimal real in the 32-bit range, or any text. A key the game saves
//          (skylance::saved_keys) takes only its own type, unless --force
//   reset  removes every key, as the settings screen's reset does, and lists what it removed
//   export FILE  writes the save as a JSON text (the browser's save format, see
//          engine/store/save_text.h), so that it can move to the page or another machine
//   import FILE  replaces every key of the save with those of such a text; a file that is not one
//          changes nothing

#include <filesystem>
#include <ostream>
#include <string>

namespace skylance_app {

enum class PrefsAction { dump, get, set, reset, export_file, import_file };

struct PrefsOptions {
  std::filesystem::path save;  // empty: the default save file
  PrefsAction action = PrefsAction::dump;
  std::string key;             // get, set
  std::string type;            // set: "int", "float" or "text"
  std::string value;           // set
  bool json = false;           // dump
  bool force = false;          // set: another type than the game saves the key with
  std::filesystem::path file;  // export, import
};

// 0 done, 1 failed work (an absent key, a save file that cannot be opened, a file to import that is
// not a save or one to export that cannot be written), 2 a value that does not read as its type.
int run_prefs(const PrefsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace skylance_app
