#include "engine/store/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>

namespace sky::save_file {

namespace {

namespace fs = std::filesystem;

bool exists_any(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

uintmax_t size_of(const fs::path& p) {
  std::error_code ec;
  uintmax_t size = fs::file_size(p, ec);
  return ec ? 0 : size;
}

constexpr const char* companion_suffixes[] = {"-wal", "-shm", "-journal"};

}  // namespace

std::string quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

std::optional<std::string> damage_in_bytes(const fs::path& path) {
  static constexpr std::string_view magic("SQLite format 3\0", 16);
  constexpr size_t header_size = 100;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(header_size, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const auto got = static_cast<size_t>(in.gcount());
  if (got == 0) return std::nullopt;
  // Checked before SQLite opens the file: it would otherwise take a "-wal" lying next to such a
  // file for its own and empty it at close, and the moved-aside copy would lose it.
  if (got != header_size || !head.starts_with(magic)) return "file is not a database";
  // Bytes 16 and 17 hold the page size, big-endian, with 1 standing for 65536. Every write of a
  // database, journal or WAL alike, is of whole pages, so any other size is a cut copy.
  const unsigned stored = static_cast<unsigned>(static_cast<unsigned char>(head[16])) << 8 |
                          static_cast<unsigned char>(head[17]);
  const uintmax_t page = stored == 1 ? 65536 : stored;
  if (page < 512 || (page & (page - 1)) != 0) return "file is not a database";
  const uintmax_t size = size_of(path);
  if (size % page != 0)
    return "the file is " + std::to_string(size) + " bytes, not a whole number of its " +
           std::to_string(page) + "-byte pages (cut short?)";
  return std::nullopt;
}

bool is_unreadable_file(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return !in.good();
}

bool is_writable_file(const fs::path& path) {
  return ::access(path.c_str(), W_OK) == 0;
}

bool is_writable_folder(const fs::path& folder) {
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return false;
#ifdef O_TMPFILE
  // access() answers from the permission bits and a read-only mount; an unnamed file that
  // vanishes at close asks the file system itself and leaves no name behind.
  int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  return errno != EACCES && errno != EPERM && errno != EROFS;  // unsupported: trust access()
#else
  return true;
#endif
}

bool has_wal_content(const fs::path& path) {
  return size_of(path.string() + "-wal") > 0;
}

bool has_shm(const fs::path& path) {
  return exists_any(path.string() + "-shm");
}

std::optional<fs::path> move_aside(const fs::path& path, std::string& error, std::string_view why) {
  const std::string base = path.string() + "." + std::string(why) + "-";
  for (int n = 1;; ++n) {
    fs::path target = base + std::to_string(n);
    bool free = !exists_any(target);
    for (const char* suffix : companion_suffixes)
      free = free && !exists_any(target.string() + suffix);
    if (!free) continue;
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
      error = "cannot be renamed to " + quoted(target) + ": " + ec.message();
      return std::nullopt;
    }
    // A companion left behind would be read into the fresh database, so failing to move one is
    // as bad as failing to move the file.
    for (const char* suffix : companion_suffixes) {
      fs::path companion = path.string() + suffix;
      if (exists_any(companion)) fs::rename(companion, target.string() + suffix, ec);
      if (ec) {
        error = "was moved to " + quoted(target) + ", but " + quoted(companion) +
                " cannot follow: " + ec.message();
        return std::nullopt;
      }
    }
    return target;
  }
}

std::optional<Stamp> stamp_of(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Stamp{};
    return std::nullopt;
  }
  return Stamp{true, static_cast<uintmax_t>(st.st_dev), static_cast<uintmax_t>(st.st_ino),
               static_cast<uintmax_t>(st.st_size)};
}

}  // namespace sky::save_file
