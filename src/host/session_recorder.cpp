/*
 * Collects input actions as finished text lines, each with a time, and puts them in order only
 * when the file's text is asked for. The recording calls pass through add(), or for comments
 * note(), and nearly all take the time last given to set_time(), so the caller sets that first. An
 * advert's outcome brings its own time, which is why entries_ may be out of order until lines()
 * sorts a copy.
 */
#include "host/session_recorder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace skylance_host {

namespace {

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);  // round-trips, so replays meet the same frame
  return text;
}

}  // namespace

// Builds the line with "time" in front and the action's own fields after it, in the order given;
// ordered_json keeps insertion order. The dump has no indentation, so an action stays on one line.
void SessionRecorder::add(double time, nlohmann::ordered_json action, bool first) {
  nlohmann::ordered_json line;
  line["time"] = time;
  for (auto& [key, value] : action.items()) line[key] = value;
  // Names and paths come from checked content, which is UTF-8; replacing guards against an abort.
  entries_.push_back({time, first, entries_.size(),
                      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)});
}

void SessionRecorder::pointer(std::string_view action, int id, glm::vec2 canvas) {
  add(now_, {{"action", action}, {"id", id}, {"x", canvas.x}, {"y", canvas.y}});
}

void SessionRecorder::axis(std::string_view name, float value) {
  add(now_, {{"action", "axis"}, {"name", name}, {"value", value}});
}

void SessionRecorder::button(std::string_view name, bool held) {
  add(now_, {{"action", "button"}, {"name", name}, {"held", held}});
}

void SessionRecorder::click(const std::string& path) {
  add(now_, {{"action", "click"}, {"path", path}});
}

void SessionRecorder::screen(glm::vec2 size) {
  // Comparing with the last recorded size means a resize to 1920×1080 at the very start adds no
  // line.
  if (size == screen_) return;
  screen_ = size;
  add(now_, {{"action", "screen"}, {"width", size.x}, {"height", size.y}});
}

void SessionRecorder::advert(double run_seconds, sky::AdResult outcome) {
  // Before the other actions of its time: a click among them may show the advert at once.
  add(run_seconds, {{"action", "advert"}, {"outcome", sky::ad_result_name(outcome)}}, true);
}

void SessionRecorder::note(std::string text) {
  entries_.push_back({now_, false, entries_.size(), "// " + std::move(text)});
}

std::vector<std::string> SessionRecorder::lines() const {
  std::vector<Entry> sorted = entries_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    // Time decides, then the `first` flag; the stable sort leaves the rest as recorded. A click
    // and then an advert outcome, both at 0.5 s, come out as advert, click.
    return a.time != b.time ? a.time < b.time : a.first && !b.first;
  });
  std::vector<std::string> out;
  for (const Entry& e : sorted) out.push_back(e.line);
  return out;
}

std::string SessionRecorder::text(const Header& h, std::string_view input) const {
  // Exact comparison works because Header's default is the same expression; any other step is
  // spelled out in the replay command.
  const bool default_step = h.frame_time == 1.0 / 60.0;
  std::string out = "// Recorded by " + h.recorded_by + ": scene '" + h.scene + "', seed " +
                    std::to_string(h.seed) + ", " + std::to_string(h.frames) + " frames of " +
                    number(h.frame_time) + " s.\n";
  out += "// Replay: skylance run '" + h.scene + "' --seed " + std::to_string(h.seed) +
         " --input " + std::string(input) + " --frames " + std::to_string(h.frames) +
         " --until never" + (default_step ? "" : " --frame-time " + number(h.frame_time)) + "\n";
  out += "// The session ended with state hash " + h.state_hash + ".\n";
  for (const std::string& line : lines()) out += line + "\n";
  return out;
}

bool SessionRecorder::write(const std::filesystem::path& file, const Header& h,
                            std::string& error) const {
  std::ofstream out(file, std::ios::trunc);
  if (out) out << text(h, file.string());
  // Flushed before the check, so a failure while writing buffered text is reported as well as a
  // failure to open.
  out.flush();
  if (!out) {
    error = "cannot write the recording " + file.string();
    return false;
  }
  return true;
}

}  // namespace skylance_host
