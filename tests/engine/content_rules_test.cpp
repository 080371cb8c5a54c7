// Authoring rules a component declares on its own values (`need`) and references it cannot do
// without (`need_set`): content that breaks one is rejected with the object, the field and what
// is wrong, at the value.

#include <gtest/gtest.h>

#include "content_test_support.h"
#include "engine/content/loader.h"

namespace sky {
namespace {

// One volley: the points it fires from.
struct Volley {
  std::vector<Ref<Object>> from;
  void reflect(Fields& f) { f("from", from); }
};

class Gun : public Component {
  SKY_COMPONENT(Gun)
 public:
  float fireRate = 1.0f;
  Ref<Object> muzzle;
  std::vector<Ref<Object>> spares;  // entry 1 is never read
  std::vector<Ref<Label>> gauges;
  std::vector<Volley> volleys;

  void reflect(Fields& f) override {
    f("fireRate", fireRate);
    f("muzzle", muzzle);
    f("spares", spares);
    f("gauges", gauges);
    f("volleys", volleys);
    f.need("fireRate", [this] { return fireRate > 0.0f ? "" : std::string("must be above 0"); });
    f.need_set("muzzle");
    f.allow_unset_entries("spares", {1});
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
    // Entries of arrays of references are needed one and all, unless never read.
    {"every entry set",
     R"("muzzle": "/A/M", "spares": ["/A/M", "/A"], "gauges": [], "volleys": [{"from": ["/A"]}])",
     "",
     {}},
    {"a null entry",
     R"("muzzle": "/A/M", "spares": [null, "/A"])",
     "object '/A': field 'spares[0]' of Gun must be set",
     {2, 77}},
    {"a null entry the gun never reads", R"("muzzle": "/A/M", "spares": ["/A", null])", "", {}},
    {"a null entry past those it never reads",
     R"("muzzle": "/A/M", "spares": ["/A", null, null])",
     "object '/A': field 'spares[2]' of Gun must be set",
     {2, 89}},
    {"a null component reference",
     R"("muzzle": "/A/M", "gauges": [null])",
     "object '/A': field 'gauges[0]' of Gun must be set",
     {2, 77}},
    {"a null entry inside a record",
     R"("muzzle": "/A/M", "volleys": [{"from": ["/A"]}, {"from": ["/A", null]}])",
     "object '/A': field 'volleys[1].from[1]' of Gun must be set",
     {2, 112}},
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
