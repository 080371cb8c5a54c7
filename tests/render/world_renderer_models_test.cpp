// The world's models: every model the content names is one the renderer has, drawn in the
// proportions it was built in, with its faces turned out (or culling would hide them); the
// hangar shows each ship as it flies; a model the renderer lacks is named once and its shape
// drawn instead.

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"
#include "engine/render/visual.h"
#include "render/world/model_builder.h"
#include "render/world/model_library.h"
#include "world_renderer_frames.h"

namespace {

using skylance_render::find_model;
using skylance_render::ModelMesh;

// One mention of a model in the content. `size` stays empty when the Visual gives none, so a test
// can tell a missing size from a real one.
struct Use {
  std::string where;  // file and object
  std::string model;
  std::optional<glm::vec3> size;
};

// Every Visual in content that names a model: in components and in instances' "set" values.
std::vector<Use> content_models() {
  std::vector<Use> uses;
  // A std::function, not a plain lambda, because the walk calls itself by name. It appends to
  // `uses` through the reference it captures.
  std::function<void(const nlohmann::json&, const std::string&, const std::string&)> walk =
      [&](const nlohmann::json& j, const std::string& file, const std::string& name) {
        if (j.is_array()) {
          for (const auto& e : j) walk(e, file, name);
          return;
        }
        if (!j.is_object()) return;
        // The nearest enclosing "name" wins: a nameless component inside an object named "Falcon"
        // is reported as "Falcon", and so is anything nested deeper until another name appears.
        const std::string here =
            j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : name;
        auto record = [&](const nlohmann::json& visual) {
          if (!visual.contains("model")) return;
          Use u{file + ": " + here, visual["model"].get<std::string>(), std::nullopt};
          if (visual.contains("size")) {
            const auto& s = visual["size"];
            u.size = glm::vec3(s[0].get<float>(), s[1].get<float>(), s[2].get<float>());
          }
          uses.push_back(u);
        };
        // A Visual comes in two forms: an object whose "type" is "Visual", caught here, and an
        // object stored under the key "Visual", caught in the loop below. The walk goes on into
        // the values either way.
        if (j.value("type", "") == "Visual") record(j);
        for (const auto& [key, value] : j.items()) {
          if (key == "Visual" && value.is_object()) record(value);
          walk(value, file, here);
        }
      };
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SKYLANCE_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::stringstream text;
    text << std::ifstream(entry.path()).rdbuf();
    // The last two arguments make malformed JSON throw, so a broken file fails the test instead of
    // being passed over, and let the content hold comments.
    walk(nlohmann::json::parse(text.str(), nullptr, true, true),
         entry.path().lexically_relative(SKYLANCE_CONTENT_DIR).string(), "");
  }
  return uses;
}

TEST(WorldModels, EveryModelTheContentNamesIsOneTheRendererHas) {
  const std::vector<Use> uses = content_models();
  // Without this floor an empty list, from a wrong folder or a changed format, would pass the loop
  // below without checking anything.
  EXPECT_GT(uses.size(), 60u) << "the content's enemies, ships, shots and pickups name models";
  for (const Use& u : uses) EXPECT_NE(find_model(u.model), nullptr) << u.where << ": " << u.model;
}

TEST(WorldModels, ContentDrawsEachModelInTheProportionsItWasBuiltIn) {
  for (const Use& u : content_models()) {
    const auto* entry = find_model(u.model);
    // A name with no entry is skipped here as well, since the test above already reports it.
    if (!entry || !entry->build) continue;  // effects have no proportions
    ASSERT_TRUE(u.size) << u.where << ": a model needs its size";
    glm::vec3 natural;
    entry->build(&natural);
    // The scale should be the same on each axis. Built 2 x 1 x 4 and drawn 4 x 2 x 6 gives 2, 2,
    // 1.5 with mean 1.83; z is at 0.82 of it and passes. Drawn 4 x 2 x 5, z falls to 0.71 and
    // fails.
    const glm::vec3 scale = *u.size / natural;
    const float mean = (scale.x + scale.y + scale.z) / 3.0f;
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(scale[axis] / mean, 1.0f, 0.2f)
          << u.where << ": " << u.model << " is built " << natural.x << " x " << natural.y << " x "
          << natural.z << ", drawn " << u.size->x << " x " << u.size->y << " x " << u.size->z;
  }
}

// The volume a mesh encloses, signed: positive when its faces are wound outwards.
float enclosed(const ModelMesh& mesh) {
  float v = 0.0f;
  // Written as `i + 2 < size` because size() is unsigned: `size - 2` would wrap round to a huge
  // number for an empty mesh.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
    // Each triangle makes a tetrahedron with the origin, and this product is six times its signed
    // volume. Corners (1,0,0), (0,1,0), (0,0,1) give +1; swapping two of them gives -1. In a
    // closed mesh the parts outside cancel, so the sum is the volume inside.
    v += glm::dot(a, glm::cross(b, c));
  }
  return v / 6.0f;
}

TEST(WorldModels, EveryModelFillsTheUnitBoxWithItsFacesTurnedOut) {
  for (const auto* entry : skylance_render::all_models()) {
    if (!entry->build) continue;
    SCOPED_TRACE(std::string(entry->name));
    const ModelMesh mesh = entry->build(nullptr);
    ASSERT_GT(mesh.triangles(), 4u);
    EXPECT_LT(mesh.triangles(), 400u) << "low-poly";
    glm::vec3 reach(0.0f);
    // Keeps the farthest distance from the centre on each axis, on either side. Only the largest
    // of the three must come to 0.5, so a flat or narrow model may fall short on the others.
    for (const auto& v : mesh.vertices) reach = glm::max(reach, glm::abs(v.position));
    EXPECT_NEAR(std::max({reach.x, reach.y, reach.z}), 0.5f, 1e-4f);
    EXPECT_GT(enclosed(mesh), 0.0f) << "faces wound inwards would be culled away";
  }
  // A cube of side 1 encloses exactly 1, which also checks `enclosed` itself. A sphere of diameter
  // 1 encloses about 0.52 and a faceted one less, so the looser 0.3 below leaves room for that.
  EXPECT_NEAR(enclosed(skylance_render::shape_mesh("box")), 1.0f, 1e-4f);
  for (const char* shape : {"sphere", "capsule"})
    EXPECT_GT(enclosed(skylance_render::shape_mesh(shape)), 0.3f) << shape;
}

TEST(WorldModels, TheHangarShowsEachShipAsItFlies) {
  auto menu = render_test::played("MainMenu", 0.0);
  auto mission = render_test::played("1", 0.0);
  ASSERT_TRUE(menu && mission);
  const char* names[] = {"Falcon", "Hornet", "Raven"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    const auto* flies = mission->world().find("Ships/Ship" + std::to_string(i))->get<sky::Visual>();
    ASSERT_TRUE(flies);
    // Needed besides the comparisons below: the same wrong name in all three places would compare
    // equal.
    EXPECT_NE(find_model(flies->model), nullptr);
    for (const char* shown : {"Hangar/", "HomeShips/"}) {
      const auto* visual = menu->world().find(std::string(shown) + names[i])->get<sky::Visual>();
      ASSERT_TRUE(visual) << shown;
      EXPECT_EQ(visual->model, flies->model) << shown;
      EXPECT_EQ(visual->size, flies->size) << shown;
      EXPECT_EQ(visual->colour, flies->colour) << shown;
    }
  }
}

TEST(WorldModels, AModelTheRendererLacksIsNamedOnceAndDrawnAsItsShape) {
  render_test::WorldFrames frames(320, 180);
  ASSERT_TRUE(frames.ok());
  sky::World world;
  // Set up before the first frame is drawn, so that the warning is caught whichever frame gives
  // it.
  sky::LogCapture log(world.log());
  sky::Object& camera = world.create("Camera");
  camera.set_tag("MainCamera");
  camera.set_local_position({0, 0, -10});
  sky::Object& blimp = world.create("Blimp");
  auto& visual = blimp.add<sky::Visual>();
  visual.model = "blimp";
  visual.size = {4, 4, 4};
  visual.colour = {1, 0, 0, 1};
  world.flush_created();
  // Three frames from one renderer: a warning repeated on each frame would be counted three times
  // below.
  for (int i = 0; i < 3; ++i) {
    const render_test::Pixels p = frames.draw(world, "frame" + std::to_string(i));
    const render_test::Rgba middle = p.at(160, 90);
    EXPECT_TRUE(middle.r > 100 && middle.g < 60) << "its box is drawn";
  }
  // Level and text must both match exactly, so a change to the warning's wording makes this count
  // 0 and fails the test.
  int named = 0;
  for (const sky::LogLine& line : log.lines())
    if (line.level == sky::LogLevel::warning &&
        line.text == "Visual on 'Blimp': no model 'blimp'; drawn as its shape 'box'")
      ++named;
  EXPECT_EQ(named, 1);
}

}  // namespace
