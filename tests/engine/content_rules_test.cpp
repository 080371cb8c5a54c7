// Authoring rules a component declares on its own values (`need`) and references it cannot do
// without (`need_set`): content that breaks one is rejected with the object, the field and what
// is wrong, at the value.

#include <gtest/gtest.h>

#include "content_test_support.h"
#include "engine/content/loader.h"

namespace sky {
namespace {

class Gun : public Component {
  SKY_COMPONENT(Gun)
 public:
  float fireRate = 1.0f;
  Ref<Object> muzzle;

  void reflect(Fields& f) override {
    f("fireRate", fireRate);
    f("muzzle", muzzle);
    f.need("fireRate", [this] { return fireRate > 0.0f ? "" : std::string("must be above 0"); });
    f.need_set("muzzle");
  }
};

struct RuleCase {
  const char* name;
  const char* gun;      // the Gun's fields, as authored
  const char* message;  // the one error, "" for none
  SourcePos pos;
};

const RuleCase kCases[] = {
    {"valid", R"("fireRate": 2, "muzzle": "/A/M")", "", {}},
    {"rate of zero",
     R"("fireRate": 0, "muzzle": "/A/M")",
     "object '/A': field 'fireRate' of Gun must be above 0",
     {2, 60}},
    {"muzzle left out",
     R"("fireRate": 2)",
     "object '/A': field 'muzzle' of Gun must be set",
     {2, 41}},
    {"muzzle null",
     R"("fireRate": 2, "muzzle": null)",
     "object '/A': field 'muzzle' of Gun must be set",
     {2, 73}},
};

TEST(AuthoringRules, AreCheckedOnTheFilledValuesAndNameObjectAndField) {
  content_test::TempDir dir;
  ComponentRegistry registry = content_test::test_registry();
  registry.add<Gun>();
  for (const RuleCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string("{\"objects\": [\n  {\"name\": \"A\", \"components\": [") +
                             "{\"type\": \"Gun\", " + c.gun +
                             "}], \"children\": [{\"name\": \"M\"}]}]}";
    std::vector<ContentError> errors;
    const bool ok = prepare_scene_text(text, "gun.json", dir.path(), registry, errors).has_value();
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(errors.empty());
      continue;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, c.message);
    EXPECT_EQ(errors[0].pos, c.pos) << errors[0].text();
  }
}

}  // namespace
}  // namespace sky
