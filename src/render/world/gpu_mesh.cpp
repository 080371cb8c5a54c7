/*
 * Puts one mesh into GPU buffers and draws many copies of it in a single instanced call. The
 * constructor uploads the vertices and indices and records in the vertex array everything that
 * stays fixed. The per-copy attributes are only switched on there, because their data sits in a
 * buffer the caller owns and their place in it is known at draw time. Construction, drawing and
 * destruction all make GL calls, so each needs the GL context current.
 */
#include "render/world/gpu_mesh.h"

#include <cstddef>

namespace skylance_render {

namespace {

// Attribute locations, as the mesh program declares them.
constexpr GLuint kAttribPosition = 0, kAttribColour = 2, kAttribModel = 3, kAttribTint = 7,
                 kAttribParams = 8;

const void* buffer_offset(size_t offset) {
  return reinterpret_cast<const void*>(offset);  // GL takes buffer offsets as pointers
}

}  // namespace

GpuMesh::GpuMesh(const ModelMesh& mesh, bool two_sided)
    : index_count_(static_cast<GLsizei>(mesh.indices.size())), two_sided_(two_sided) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ModelVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        buffer_offset(offsetof(ModelVertex, position)));
  glEnableVertexAttribArray(kAttribColour);
  glVertexAttribPointer(kAttribColour, 4, GL_FLOAT, GL_FALSE, stride,
                        buffer_offset(offsetof(ModelVertex, colour)));
  // The element buffer binding is part of the vertex array's state, so it must be made while vao_
  // is bound; draw() then gets the indices by binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  // Divisor 1 steps these attributes once per copy instead of once per vertex. Locations 3 to 6
  // are the matrix columns, 7 the tint, 8 the params.
  for (GLuint i = kAttribModel; i <= kAttribParams; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

void GpuMesh::draw(GLuint instances, size_t offset, int count) const {
  if (count <= 0 || index_count_ == 0) return;
  // The closing glEnable assumes culling was on at entry, as both MeshPass draw methods arrange.
  if (two_sided_) glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // OpenGL ES 3.0 has no base instance: the copies' attributes are pointed buffer_offset their run.
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER, so `instances` has to be bound
  // first. With offset 192, column 2 is read from byte 192 + 32 = 224.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(
        kAttribModel + column, 4, GL_FLOAT, GL_FALSE, stride,
        buffer_offset(offset + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
  glVertexAttribPointer(kAttribTint, 4, GL_FLOAT, GL_FALSE, stride,
                        buffer_offset(offset + offsetof(MeshInstance, tint)));
  glVertexAttribPointer(kAttribParams, 4, GL_FLOAT, GL_FALSE, stride,
                        buffer_offset(offset + offsetof(MeshInstance, params)));
  glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, count);
  glBindVertexArray(0);
  if (two_sided_) glEnable(GL_CULL_FACE);
}

}  // namespace skylance_render
