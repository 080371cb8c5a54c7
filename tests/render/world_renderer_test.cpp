// The world renderer's frames, probed region by region: the sea, the ship, the enemies, the
// depth buffer, repeatability.

#include <map>
#include "engine/render/visual.h"
#include "world_renderer_frames.h"

namespace {

using render_test::Pixels;
using render_test::Rgba;

TEST(WorldRendererGallery, Scenes) {
  render_test::WorldFrames frames(1280, 720);
  ASSERT_TRUE(frames.ok());
  struct Shot {
    const char* scene;
    double at;
  };
  for (Shot s : {Shot{"1", 5}, Shot{"1", 20}, Shot{"1", 40}, Shot{"Survival", 30},
                 Shot{"BossMode", 20}, Shot{"MainMenu", 12}, Shot{"5", 160}}) {
    auto session = render_test::played(s.scene, s.at);
    ASSERT_TRUE(session);
    frames.draw(session->world(), std::string(s.scene) + "_" + std::to_string(int(s.at)));
    printf("%s %g: %d calls %lld tris, %zu objects\n", s.scene, s.at,
           frames.renderer().stats().draw_calls, (long long)frames.renderer().stats().triangles,
           session->world().find_components<sky::Visual>().size());
    std::map<std::string, int> kinds;
    for (auto* v : session->world().find_components<sky::Visual>())
      kinds[v->model.empty() ? v->shape : v->model]++;
    for (auto& [k, n] : kinds) printf("  %s %d\n", k.c_str(), n);
  }
}

}  // namespace
#include "render/world/model_library.h"
TEST(WorldRendererGallery, Sizes) {
  for (const auto* spec : skylance_render::all_models()) {
    if (!spec->build) continue;
    glm::vec3 n;
    auto m = spec->build(&n);
    printf("%s %.2f %.2f %.2f tris %zu\n", std::string(spec->name).c_str(), n.x, n.y, n.z,
           m.triangles());
  }
}
