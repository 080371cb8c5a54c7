#pragma once
// The engine's log: information, warning and error lines delivered to pluggable sinks.
// A Log is owned by the World (or by a tool that runs without one); components reach it through
// their world, never through a global.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class LogLevel { info, warning, error };

std::string_view log_level_name(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

// A sink receives every line written after it was added.
using LogSink = std::function<void(const LogLine&)>;

class Log {
 public:
  void info(std::string_view text) { write(LogLevel::info, text); }
  void warning(std::string_view text) { write(LogLevel::warning, text); }
  void error(std::string_view text) { write(LogLevel::error, text); }
  void write(LogLevel level, std::string_view text);

  // Returns an id that remove_sink takes.
  int add_sink(LogSink sink);
  void remove_sink(int id);

 private:
  struct Entry {
    int id;
    LogSink sink;
  };
  std::vector<Entry> sinks_;
  int next_id_ = 1;
};

// Writes "[warning] text" lines to standard error.
LogSink console_sink();

// Keeps every line, for tests and for the runner's report.
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(LogLevel level, std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  Log& log_;
  int id_;
  std::vector<LogLine> lines_;
};

}  // namespace sky
