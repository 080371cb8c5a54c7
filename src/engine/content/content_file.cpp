#include "engine/content/content_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sky {

namespace {

using Kind = FileProblem::Kind;

FileProblem unreadable(int error) {
  return {Kind::unreadable, error == ENOENT ? std::string() : std::strerror(error)};
}

FileProblem problem_of(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return {Kind::not_regular, "a folder"};
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return {Kind::not_regular, "a device"};
  if (S_ISFIFO(st.st_mode)) return {Kind::not_regular, "a pipe"};
  if (S_ISSOCK(st.st_mode)) return {Kind::not_regular, "a socket"};
  if (!S_ISREG(st.st_mode)) return {Kind::not_regular, "an unknown kind of file"};
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxContentFileBytes) return {Kind::too_large, {}};
  return {};
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string FileProblem::text(std::string_view noun) const {
  switch (kind) {
    case Kind::none:
      return {};
    case Kind::unreadable:
      return "cannot read the file" + (what.empty() ? std::string() : " (" + what + ")");
    case Kind::not_regular:
      return "not a regular file (" + what + ")";
    case Kind::too_large:
      return "larger than " + std::to_string(kMaxContentFileBytes / (1024 * 1024)) +
             " MiB, the most " + std::string(noun) + " may hold";
  }
  return {};
}

FileProblem content_file_problem(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return unreadable(errno);
  return problem_of(st);
}

FileProblem read_content_file(const std::filesystem::path& file, std::string& out) {
  // Looked at before opening: opening a device or a pipe can be an act of its own.
  if (FileProblem p = content_file_problem(file)) return p;
  // Opened without blocking and looked at again, in case another file took its place meanwhile.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return unreadable(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return unreadable(errno);
  if (FileProblem p = problem_of(st)) return p;

  // One byte more than its size, so that the end shows without growing; a file that grows while
  // it is read is read only up to one byte past the limit.
  std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (got > kMaxContentFileBytes) return {Kind::too_large, {}};
      text.resize(std::min<size_t>(got * 2, kMaxContentFileBytes + 1));
    }
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return unreadable(errno);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  out = std::move(text);
  return {};
}

bool read_text_file(const std::filesystem::path& file, std::string& out) {
  return !read_content_file(file, out);
}

std::filesystem::path file_identity(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
  return ec ? file.lexically_normal() : canonical;
}

}  // namespace sky
