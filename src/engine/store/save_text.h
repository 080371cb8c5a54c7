#pragma once
// A save as one JSON text: how the browser keeps a profile, and the file `skylance prefs export`
// writes and `import` reads, so that a save moves between the page and the native game.
//
//   {"version":1,"prefs":{"Sparkz":{"kind":1,"value":120.5},"Stars1":{"kind":0,"value":3},
//                         "ShipName0":{"kind":2,"value":"Falcon"}}}
//
// kind 0 is an integer, 1 a 32-bit real, 2 a text, as in the save file. A real is written as the
// double it converts to exactly, so it reads back to the same bits; a NaN or an infinity as null.
// JSON holds only UTF-8: a text that is not is written {"kind":2,"hex":"<its bytes in hex>"}, and
// an entry whose key is not goes under "hex_keys" instead of "prefs", with its key's bytes in hex
// as the member's name. The text is written in ASCII alone (everything else escaped), which every
// storage keeps byte for byte.
//
// Reading is strict, as the save file's checks are: anything this code would not write (another
// version, an unknown member, an entry of another shape, a kind that is not 0, 1 or 2, a key given
// twice) makes the whole text damaged. A value of the right kind that its type cannot hold (null
// for a real, a real beyond 32 bits, an integer beyond 32 bits) is a damaged value: it is left out
// of the rows, named, and kept as found, so that writing the save again keeps it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/save_rows.h"

namespace sky::save_text {

inline constexpr int version = 1;

// A value that its type cannot hold, as it was found: null, an integer or a real.
struct KeptValue {
  int kind = kind_float;
  std::variant<std::monostate, int64_t, double> value;
};
using KeptValues = std::map<std::string, KeptValue, std::less<>>;

struct Decoded {
  SaveRows rows;
  KeptValues unusable;             // the damaged values, by key
  std::vector<std::string> named;  // each of them as "'key' (why)", in key order
};

// The text of `rows`, with the `kept` values whose keys `rows` does not hold.
std::string encode(const SaveRows& rows, const KeptValues& kept = {});

// The save in `text`; nothing, and in `error` what is wrong and where, when it is not one.
std::optional<Decoded> decode(std::string_view text, std::string& error);

}  // namespace sky::save_text
