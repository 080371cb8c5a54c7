#pragma once
// A linked shader program of GLSL ES 3.00 sources, owned: compiled at construction (with the
// context current), deleted with the object. A source that does not compile or link throws
// std::runtime_error naming the program, the stage and the driver's log.

#include <string>
#include <string_view>

#include "render/gl.h"

namespace skylance_render {

class GlProgram {
 public:
  GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return program_; }
  void use() const { glUseProgram(program_); }
  // -1 for a uniform the program does not have (or the driver optimised away).
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint compile(GLenum stage, std::string_view source);

  std::string name_;
  GLuint program_ = 0;
};

}  // namespace skylance_render
