#pragma once
// Reading content files from disc. Only regular files are content: a folder, a device or a pipe
// named by mistake (an include of /dev/zero would read until memory runs out, a pipe would block
// until something writes to it) is refused before anything is read, and so is a file too large
// to be an authored scene.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sky {

// The largest content file read: far above any authored scene (the largest is some tens of
// kilobytes), and small enough that a log or a disc image named by mistake is refused unread.
inline constexpr std::uintmax_t kMaxContentFileBytes = 16u * 1024u * 1024u;

// What keeps a file from being read as content.
struct FileProblem {
  enum class Kind { none, unreadable, not_regular, too_large };
  Kind kind = Kind::none;
  // not_regular: what the file is ("a folder", "a device", "a pipe", ...); unreadable: the
  // system's reason, empty when the file does not exist.
  std::string what;

  explicit operator bool() const { return kind != Kind::none; }
  // For the end of a message about the file: "not a regular file (a pipe)", "larger than 16 MiB,
  // the most a content file may hold", "unreadable (Permission denied)", "missing". `noun` names
  // the file in the words about its size limit.
  std::string text(std::string_view noun = "a content file") const;
};

// Whether the file could be read as content, by its kind and size (nothing is opened).
FileProblem content_file_problem(const std::filesystem::path& file);

// Reads a whole content file into `out`; on a problem `out` is left as it was.
FileProblem read_content_file(const std::filesystem::path& file, std::string& out);

// read_content_file for callers that only log that a file could not be read.
bool read_text_file(const std::filesystem::path& file, std::string& out);

// What tells two ways of writing a file's path apart from two files (include cycles, files read
// once): its canonical path, or its normal form when that cannot be had.
std::filesystem::path file_identity(const std::filesystem::path& file);

}  // namespace sky
