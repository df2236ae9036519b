// TGridProgram: what a grid, and the orientation gizmo with lines of its own, need to draw in a
// core-profile context: a shader program, a vertex array and a buffer of their own, and the
// entry points beyond OpenGL 1.1 that reach them, taken through the window system's
// wglGetProcAddress so that the components need no loader.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "SceneHelper.h"

namespace ogl {

struct GridCalls;

// The grid's objects in one context; every member runs with that context current.
class TGridProgram {
 public:
  // Makes the objects; nullptr, with the reason in `error`, when the context lacks an entry
  // point or the shaders do not build.
  static std::unique_ptr<TGridProgram> Make(std::string& error);
  // The program for the helper named `who` in the current context; nullptr when the context
  // cannot build it, and then `refused` is set and the reason said once.
  static std::unique_ptr<TGridProgram> MakeFor(const std::string& who, bool& refused);
  // Gives `program`'s objects back in `view`'s context, made current for it unless it already
  // is (a helper freed in OnPaint), and drops it; a context already gone took them with it.
  static void ReleaseIn(TOGLView& view, std::unique_ptr<TGridProgram>& program);
  ~TGridProgram();
  TGridProgram(const TGridProgram&) = delete;
  TGridProgram& operator=(const TGridProgram&) = delete;

  // Fills the buffer with lines, as pairs of vertices of six floats: x, y, z, red, green, blue.
  void Upload(std::span<const float> vertices);
  // Draws the lines uploaded with the frame's camera, faded out at `fadeDistance` from it (0:
  // no fading), hidden by the scene when `depthTested` (else over it), and puts back every
  // binding and setting it changed.
  void Draw(const THelperFrame& frame, float fadeDistance, bool depthTested = true);
  // Gives the objects back.
  void Release();

 private:
  TGridProgram();

  std::unique_ptr<GridCalls> gl_;
  unsigned program_ = 0;
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  int vertexCount_ = 0;
  // The uniforms' locations.
  int projection_ = -1;
  int view_ = -1;
  int eye_ = -1;
  int fadeDistance_ = -1;
};

}  // namespace ogl
