/*
 * Compiles the two stages, links them and keeps just the program's id. A compile or link failure
 * throws out of the constructor, and C++ then does not run the destructor, so each of those paths
 * deletes the GL objects it has made before throwing.
 */
#include "render/gl_program.h"

#include <stdexcept>
#include <vector>

namespace skylance_render {

namespace {

std::string info_log(GLuint id, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so an empty log (length 0) still reads as a terminated empty string.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(id, length, nullptr, text.data())
          : glGetShaderInfoLog(id, length, nullptr, text.data());
  return text.data();
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment)
    : name_(name) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = 0;
  // compile() deletes its own failed shader, but the vertex shader made before it has to be
  // released here.
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragment);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Once linking is done the shaders are not needed separately; GL keeps an attached one until the
  // program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    // The log is copied first, since it goes away with the program.
    const std::string log = info_log(program_, true);
    glDeleteProgram(program_);
    throw std::runtime_error("shader program '" + name_ + "' does not link: " + log);
  }
}

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

GLuint GlProgram::compile(GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  // A string_view need not end in a zero, so the length is passed explicitly.
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    const std::string log = info_log(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader program '" + name_ + "': the " +
                             (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace skylance_render
