#pragma once
// Reading the values of an object's own keys (name, tag, active, placement) and the shape of the
// objects around them, each problem as an error at the value's place in its file.

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/scene_description.h"

namespace sky {

class ValueReader {
 public:
  ValueReader(const SceneFile& file, std::vector<ContentError>& errors)
      : file_(file), errors_(errors) {}

  void error(SourcePos pos, std::string message);

  // Reports every key of `obj` that is not in `allowed`, with the nearest allowed key.
  void check_keys(const JsonNode& obj, const std::vector<std::string>& allowed,
                  std::string_view where);

  // Each writes `out` and returns true only when the value is of the right kind.
  bool text(const JsonNode& n, std::string& out, std::string_view what);
  bool boolean(const JsonNode& n, bool& out, std::string_view what);
  // [x, y, z]; `allow_number` also takes one number for all three (a uniform scale).
  bool vec3(const JsonNode& n, glm::vec3& out, std::string_view what, bool allow_number = false);
  // An object; anything else is reported as `what` must be.
  bool object(const JsonNode& n, std::string_view what);

  // An array of objects: reports anything else and returns the objects.
  std::vector<const JsonNode*> objects(const JsonNode& n, std::string_view what);

  const SceneFile& file() const { return file_; }
  std::vector<ContentError>& errors() { return errors_; }

 private:
  const SceneFile& file_;
  std::vector<ContentError>& errors_;
};

}  // namespace sky
