/*
 * Delivers each line synchronously to the registered sinks, in the order they were added.
 * LogCapture is itself such a sink, registered from its construction until its destruction.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>

namespace sky {

std::string_view log_level_name(LogLevel level) {
  switch (level) {
    case LogLevel::info:
      return "info";
    case LogLevel::warning:
      return "warning";
    case LogLevel::error:
      return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  // A sink may remove itself while being called; iterate over a snapshot of the ids.
  std::vector<int> ids;
  ids.reserve(sinks_.size());
  for (const auto& e : sinks_) ids.push_back(e.id);
  // Each id is looked up again, so a sink that an earlier one removed during this pass is skipped.
  for (int id : ids) {
    auto it =
        std::find_if(sinks_.begin(), sinks_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != sinks_.end()) it->sink(line);
  }
}

int Log::add_sink(LogSink sink) {
  // Ids are not reused after removal, so a stale id cannot remove a newer sink.
  int id = next_id_++;
  sinks_.push_back({id, std::move(sink)});
  return id;
}

void Log::remove_sink(int id) {
  std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

LogSink console_sink() {
  return [](const LogLine& line) {
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(log_level_name(line.level).size()),
                 log_level_name(line.level).data(), line.text.c_str());
  };
}

// The sink holds this capture's address, and the destructor uses the log, so the log must outlive
// the capture.
LogCapture::LogCapture(Log& log)
    : log_(log), id_(log.add_sink([this](const LogLine& l) { lines_.push_back(l); })) {}

LogCapture::~LogCapture() {
  log_.remove_sink(id_);
}

// Compares the whole text: "disk" does not match a line "disk full".
bool LogCapture::contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

}  // namespace sky
