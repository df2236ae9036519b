// The OpenGL state that the recording entry points keep, all in fixed storage so that a
// frame allocates nothing.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <functional>

#include "Matrix.h"

namespace plat::testing::recording {

// A matrix stack of fixed depth. A push onto a full stack or a pop of the last matrix is
// ignored, as OpenGL ignores it (raising an overflow or underflow error nobody reads).
template <std::size_t Depth>
class MatrixStack {
 public:
  Matrix& Top() { return levels_[top_]; }
  [[nodiscard]] const Matrix& Top() const { return levels_[top_]; }
  void Push() {
    if (top_ + 1 == Depth) return;
    levels_[top_ + 1] = levels_[top_];
    ++top_;
  }
  void Pop() {
    if (top_ > 0) --top_;
  }

 private:
  std::array<Matrix, Depth> levels_{Identity()};
  std::size_t top_ = 0;
};

// The enabled capabilities. A disabled one is simply absent.
class CapabilitySet {
 public:
  CapabilitySet();
  [[nodiscard]] bool Contains(GLenum cap) const;
  void Insert(GLenum cap);
  void Erase(GLenum cap);

 private:
  // More than every capability of OpenGL 1.1 at once.
  std::array<GLenum, 64> caps_{};
  std::size_t count_ = 0;
};

inline constexpr std::size_t kLightCount = 8;

// The settings that glPushAttrib saves and glPopAttrib puts back, by attribute group, of
// those the recording keeps.
struct AttribSettings {
  CapabilitySet enabled;      // GL_ENABLE_BIT
  Vector current_color{};     // GL_CURRENT_BIT
  GLfloat line_width = 1;     // GL_LINE_BIT
  GLenum blend_src = GL_ONE;  // GL_COLOR_BUFFER_BIT
  GLenum blend_dst = GL_ZERO;
  GLboolean depth_mask = GL_TRUE;     // GL_DEPTH_BUFFER_BIT
  GLenum shade_model = GL_SMOOTH;     // GL_LIGHTING_BIT
  GLenum matrix_mode = GL_MODELVIEW;  // GL_TRANSFORM_BIT
  GLuint texture_2d = 0;              // GL_TEXTURE_BIT
  GLint texture_env_mode = GL_MODULATE;
};

// One level of the attribute stack: the groups pushed and their settings then.
struct AttribLevel {
  GLbitfield mask = 0;
  AttribSettings settings;
};

struct GLState {
  GLenum matrix_mode = GL_MODELVIEW;
  MatrixStack<32> model_view;
  MatrixStack<4> projection;
  CapabilitySet enabled;
  Vector current_color{1, 1, 1, 1};
  Vector clear_color{0, 0, 0, 0};
  GLint pack_alignment = 4;
  // What glReadPixels gives for the pixel of the depth buffer in column x, row y from the
  // bottom: the clear depth at first.
  std::function<float(int, int)> read_depth = [](int, int) { return 1.0F; };
  // Eye coordinates; every light starts at (0, 0, 1, 0), shining along -Z.
  std::array<Vector, kLightCount> light_positions = [] {
    std::array<Vector, kLightCount> positions{};
    positions.fill({0, 0, 1, 0});
    return positions;
  }();
  GLfloat line_width = 1;
  GLenum blend_src = GL_ONE;
  GLenum blend_dst = GL_ZERO;
  GLboolean depth_mask = GL_TRUE;
  GLenum shade_model = GL_SMOOTH;
  GLenum blend_src_alpha = GL_ONE;
  GLenum blend_dst_alpha = GL_ZERO;
  // The bindings of the core-profile calls (CoreProfileCalls.cpp), the names they gave out and
  // how many of them have not been deleted.
  GLuint current_program = 0;
  GLuint vertex_array = 0;
  GLuint array_buffer = 0;
  GLenum active_texture = 0x84C0;  // GL_TEXTURE0
  // The texture bound to GL_TEXTURE_2D (TextureCalls.cpp), its environment's mode, and the
  // size of the last image given to a texture.
  GLuint texture_2d = 0;
  GLint texture_env_mode = GL_MODULATE;
  std::array<GLsizei, 2> texture_image_size{};
  GLuint last_name = 0;
  int live_objects = 0;
  // OpenGL guarantees 16 levels; a push onto a full stack is ignored, as OpenGL ignores it.
  std::array<AttribLevel, 16> attrib_stack{};
  std::size_t attrib_depth = 0;
  bool inside_begin = false;
  int begin_end_pairs = 0;
  int vertices = 0;
};

GLState& State();
// The top of the stack that glMatrixMode selected.
Matrix& CurrentMatrix();
void PushCurrentMatrix();
void PopCurrentMatrix();

}  // namespace plat::testing::recording
