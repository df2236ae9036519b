// The one state object of the recording OpenGL and its read-back interface for tests.
#include "GLState.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "recording_gl/RecordingGL.h"

namespace plat::testing::recording {

CapabilitySet::CapabilitySet() {
  // Dithering is the one capability that OpenGL starts with enabled.
  Insert(GL_DITHER);
}

bool CapabilitySet::Contains(GLenum cap) const {
  // Only the first count_ slots are live. Searching further would find values that Erase has left
  // behind the end, and report disabled capabilities as enabled.
  return std::find(caps_.begin(), caps_.begin() + count_, cap) != caps_.begin() + count_;
}

void CapabilitySet::Insert(GLenum cap) {
  // Keeping entries unique lets Erase remove a capability by dropping a single slot.
  if (Contains(cap)) return;
  assert(count_ < caps_.size() && "more capabilities enabled than OpenGL has: a stray value was passed to glEnable");
  caps_[count_++] = cap;
}

void CapabilitySet::Erase(GLenum cap) {
  const auto end = caps_.begin() + count_;
  const auto found = std::find(caps_.begin(), end, cap);
  // Otherwise the last entry fills the gap, so order is not kept: erasing A from A, B, C leaves C,
  // B with count_ 2.
  if (found == end) return;
  *found = *(end - 1);
  --count_;
}

GLState& State() {
  // Built on first use and shared by all the entry points and the read-back functions.
  static GLState state;
  return state;
}

Matrix& CurrentMatrix() {
  GLState& state = State();
  // The reference names the level that is on top now; after a push or pop it must be fetched
  // again.
  return state.matrix_mode == GL_PROJECTION ? state.projection.Top() : state.model_view.Top();
}

void PushCurrentMatrix() {
  GLState& state = State();
  if (state.matrix_mode == GL_PROJECTION) {
    state.projection.Push();
  } else {
    state.model_view.Push();
  }
}

void PopCurrentMatrix() {
  GLState& state = State();
  if (state.matrix_mode == GL_PROJECTION) {
    state.projection.Pop();
  } else {
    state.model_view.Pop();
  }
}

}  // namespace plat::testing::recording

namespace plat::testing {

using recording::State;

std::array<float, 16> ModelViewMatrix() { return State().model_view.Top(); }
std::array<float, 16> ProjectionMatrix() { return State().projection.Top(); }
GLenum MatrixMode() { return State().matrix_mode; }
bool IsEnabled(GLenum cap) { return State().enabled.Contains(cap); }
std::array<float, 4> CurrentColor() { return State().current_color; }
std::array<float, 4> ClearColor() { return State().clear_color; }
std::array<float, 4> LightPosition(int light) { return State().light_positions.at(static_cast<std::size_t>(light)); }
GLfloat LineWidth() { return State().line_width; }
std::array<GLenum, 2> BlendFunc() { return {State().blend_src, State().blend_dst}; }
bool DepthMask() { return State().depth_mask == GL_TRUE; }
GLenum ShadeModel() { return State().shade_model; }
int AttribStackDepth() { return static_cast<int>(State().attrib_depth); }
int BeginEndPairs() { return State().begin_end_pairs; }
GLuint TextureBinding2D() { return State().texture_2d; }
GLint TextureEnvMode() { return State().texture_env_mode; }
std::array<GLsizei, 2> TextureImageSize() { return State().texture_image_size; }
int VertexCount() { return State().vertices; }
void SetReadDepth(std::function<float(int x, int y)> depth) { State().read_depth = std::move(depth); }
void ResetGLState() { State() = recording::GLState{}; }

}  // namespace plat::testing
