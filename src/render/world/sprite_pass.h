#pragma once
// Soft camera-facing sprites, all in one draw: glows and sparks (adding light), fire
// (bright, half covering what is behind, so that many flames stay orange instead of adding up to
// white), smoke (covering), and the shadows that lie flat on the sea (darkening). Colours are
// premultiplied, so one blend serves them all; sprites are drawn far to near, depth-tested,
// without depth writes.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "render/gl_program.h"
#include "render/render_stats.h"
#include "render/world/world_camera.h"

namespace skylance_render {

enum class SpriteKind { glow = 0, smoke = 1, shadow = 2, fire = 3 };

struct Sprite {
  glm::vec3 centre;
  float radius;             // units
  glm::vec4 colour;         // straight colour and alpha; a glow's alpha is its strength
  glm::vec3 stretch{0.0f};  // half length and direction along which a streak is drawn; 0: round
  SpriteKind kind = SpriteKind::glow;
  float behind = 0.0f;  // units it sorts farther away than it is
};

class SpritePass {
 public:
  SpritePass();
  ~SpritePass();
  SpritePass(const SpritePass&) = delete;
  SpritePass& operator=(const SpritePass&) = delete;

  void begin() { sprites_.clear(); }
  void add(const Sprite& sprite) { sprites_.push_back(sprite); }
  void draw(const WorldCamera& camera, RenderStats& stats);

 private:
  struct Corner {
    glm::vec4 position_kind;  // world position; the sprite's kind
    glm::vec4 colour;         // premultiplied
    glm::vec2 corner;         // -1..1 across the sprite
  };

  GlProgram program_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  size_t indexed_ = 0;  // sprites the index buffer holds two triangles for
  std::vector<Sprite> sprites_;
  std::vector<std::pair<float, size_t>> order_;
  std::vector<Corner> corners_;
};

}  // namespace skylance_render
