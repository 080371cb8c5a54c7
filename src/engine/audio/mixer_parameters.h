#pragma once
// The parameters an audio service's mixer exposes, with their current values: only those named in
// the settings exist, so a slider bound to a misspelt name is told so rather than creating one.

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace sky {

class Log;

class MixerParameters {
 public:
  explicit MixerParameters(std::map<std::string, float, std::less<>> exposed)
      : values_(std::move(exposed)) {}

  bool contains(std::string_view name) const { return values_.contains(name); }
  // False, with a warning on `log`, when the mixer exposes no such parameter.
  bool set(std::string_view name, float value, Log& log);
  float get(std::string_view name) const;  // 0 when not exposed

 private:
  std::map<std::string, float, std::less<>> values_;
};

}  // namespace sky
