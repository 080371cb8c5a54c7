#pragma once
// What the content tests share: small component types that use every kind of authored field, a
// binding-target whose operations record their calls, needs and a rule, a registry with them and
// the engine's types, a temporary folder for content files, and the '@' marker of broken cases.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/label.h"
#include "engine/world/engine_components.h"
#include "engine/world/world.h"

namespace sky::content_test {

struct Waypoint {
  glm::vec3 at{0.0f};
  float wait = 0.0f;
  Ref<Object> marker;
  void reflect(Fields& f) {
    f("at", at);
    f("wait", wait);
    f("marker", marker);
  }
};

enum class Mode : int { calm = 0, angry = 1 };
inline constexpr EnumValue kModeValues[] = {{0, "calm"}, {1, "angry"}};
constexpr std::span<const EnumValue> enum_values(Mode) {
  return kModeValues;
}

// Every field kind, and operations of every argument kind that record what they were given.
class Probe : public Component {
  SKY_COMPONENT(Probe)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string text;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 colour{0.0f};
  Mode mode = Mode::calm;
  Ref<Object> target;
  Ref<Label> label;
  std::vector<int> numbers;
  std::vector<Ref<Object>> points;
  std::vector<Waypoint> path;
  std::vector<std::string> calls;  // run time only
  bool target_at_create = false;   // run time only: the reference was set when on_create ran

  void on_create() override { target_at_create = static_cast<bool>(target); }

  void hit() { calls.push_back("hit"); }
  void add(int n) { calls.push_back("add " + std::to_string(n)); }
  void scale(float x) { calls.push_back("scale " + std::to_string(x)); }
  void say(std::string s) { calls.push_back("say " + s); }
  void toggle(bool b) { calls.push_back(b ? "toggle on" : "toggle off"); }

  void reflect(Fields& f) override {
    f("flag", flag);
    f("count", count);
    f("speed", speed);
    f("text", text);
    f("size", size);
    f("offset", offset);
    f("colour", colour);
    f("mode", mode);
    f("target", target);
    f("label", label);
    f("numbers", numbers);
    f("points", points);
    f("path", path);
    f.op("hit", &Probe::hit);
    f.op("add", &Probe::add);
    f.op("scale", &Probe::scale);
    f.op("say", &Probe::say);
    f.op("toggle", &Probe::toggle);
  }
};

// A rule across two fields: the top of a range must lie above its bottom.
class Range : public Component {
  SKY_COMPONENT(Range)
 public:
  float min = 0.0f;
  float max = 1.0f;

  void reflect(Fields& f) override {
    f("min", min);
    f("max", max);
    f.need("max", [this] { return max > min ? "" : std::string("must be above min"); });
  }
};

// Declares needs of its authored data: three bonus amounts and an enemy template with a body.
class Spawner : public Component {
  SKY_COMPONENT(Spawner)
 public:
  Ref<Object> enemy;
  std::vector<Ref<Object>> extras;
  std::vector<int> BonusAmount;

  void reflect(Fields& f) override {
    f("enemy", enemy);
    f("extras", extras);
    f("BonusAmount", BonusAmount);
    f.need_min_size("BonusAmount", 3);
    f.need_component<Rigidbody>("enemy");
    f.need_component<Rigidbody>("extras");
  }
};

// Refers to components by their base type: any collider shape will do.
class Sensor : public Component {
  SKY_COMPONENT(Sensor)
 public:
  Ref<Collider> body;
  Ref<Object> wreck;

  void reflect(Fields& f) override {
    f("body", body);
    f("wreck", wreck);
    f.need_component<Collider>("wreck");
  }
};

inline ComponentRegistry test_registry() {
  ComponentRegistry r;
  register_engine_components(r);
  r.add<Probe>();
  r.add<Spawner>();
  r.add<Sensor>();
  r.add<Range>();
  return r;
}

// Removes the '@' marker of a broken-content case and returns where it stood (columns count
// characters).
inline SourcePos take_marker(std::string& text) {
  const size_t at = text.find('@');
  if (at == std::string::npos) return {};
  SourcePos pos{1, 1};
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++pos.line;
      pos.column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++pos.column;
    }
  }
  text.erase(at, 1);
  return pos;
}

// A fresh folder under the system's temporary folder, removed with the fixture.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("skylance-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace sky::content_test
