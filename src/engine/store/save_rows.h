#pragma once
// What a save holds, as every backend reads and writes it: a value by key, each an integer, a
// 32-bit real or a text (the variant's index is the stored kind, 0, 1 or 2). Also the checks a
// backend makes on each stored value as it loads, so that a value its type cannot hold is told
// apart in the same words whatever the save is kept in.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sky {

using SaveValue = std::variant<int32_t, float, std::string>;
using SaveRows = std::map<std::string, SaveValue, std::less<>>;

// The stored kinds, the index of each type in SaveValue.
enum SaveKind : int { kind_int = 0, kind_float = 1, kind_string = 2 };

// A stored integer as the game's integer, or nothing (and `why`) beyond 32 bits.
std::optional<int32_t> stored_int(int64_t v, std::string& why);
// A stored real as the game's 32-bit real, or nothing (and `why`) when that cannot hold it
// (beyond its range, infinite, not a number).
std::optional<float> stored_float(double v, std::string& why);
// A stored real with no number (how a NaN is stored), as `why`.
std::string no_number(std::string_view shown);

// One warning line for all the values of one save that its types cannot hold, naming the first
// few: "<save>: 2 keys hold values the game cannot use, read as absent until written again:
// 'Sparkz' (1e+300, beyond a 32-bit real), ...". Each of `unusable` is "'key' (why)".
std::string unusable_values_line(std::string_view save, const std::vector<std::string>& unusable);

// A double for a message, in the fewest digits that read back as it: "1e+300", "-inf".
std::string shortest_double(double v);

}  // namespace sky
