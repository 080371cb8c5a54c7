#pragma once
// Checks on a save file's bytes and folder made before SQLite sees it, and moving a damaged file
// aside. Kept apart from the store so that the store reads as opening, loading and committing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sky::save_file {

// "'<path>'", the way every store message names a file.
std::string quoted(const std::filesystem::path& path);

// Why the file's first bytes show it cannot be one of our databases, or nothing when they may
// be: a file that is not an SQLite database, or one whose size is not a whole number of the page
// size its header gives (a copy cut short loses rows that no integrity check notices). An absent
// or empty file passes; so does one we cannot read, for SQLite to explain.
std::optional<std::string> damage_in_bytes(const std::filesystem::path& path);

// The file exists but its bytes cannot be read: a damaged save as far as the player goes.
bool is_unreadable_file(const std::filesystem::path& path);

// Whether this process may write `path` (false also when it does not exist) and create files in
// its folder. Both ask the system, so they follow permission bits and read-only mounts alike.
bool is_writable_file(const std::filesystem::path& path);
bool is_writable_folder(const std::filesystem::path& folder);

// True when `path` has a "-wal" companion holding at least one frame.
bool has_wal_content(const std::filesystem::path& path);
bool has_shm(const std::filesystem::path& path);

// Renames `path` to the first free "<path>.<why>-<n>" ("save.db.damaged-1"; free: neither it nor
// any of its companions exists) and takes the "-wal", "-shm" and "-journal" companions along,
// which belong to it and must never be read into a fresh store. Returns the new path, or fills
// `error`.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& path,
                                                std::string& error,
                                                std::string_view why = "damaged");

// What tells the file at a path from another one put in its place, and how large it is.
struct Stamp {
  bool exists = false;  // false: nothing by that name
  uintmax_t device = 0;
  uintmax_t inode = 0;
  uintmax_t size = 0;
  bool same_file(const Stamp& other) const {
    return exists && other.exists && device == other.device && inode == other.inode;
  }
};
// One stat() of `path`; nothing when the system cannot say (a folder that cannot be searched).
std::optional<Stamp> stamp_of(const std::filesystem::path& path);

}  // namespace sky::save_file
