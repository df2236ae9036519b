// TGridProgram: what a grid needs to draw in a core-profile context: a shader program, a vertex
// array and a buffer of its own, reached through the helpers' entry points (HelperShaders.h).
#pragma once

#include <memory>
#include <span>
#include <string>

#include "SceneHelper.h"

namespace ogl {

struct HelperCalls;

// The grid's objects in one context; every member runs with that context current.
class TGridProgram {
 public:
  // Makes the objects; nullptr, with the reason in `error`, when the context lacks an entry
  // point or the shaders do not build.
  static std::unique_ptr<TGridProgram> Make(std::string& error);
  ~TGridProgram();
  TGridProgram(const TGridProgram&) = delete;
  TGridProgram& operator=(const TGridProgram&) = delete;

  // Fills the buffer with lines, as pairs of vertices of six floats: x, y, z, red, green, blue.
  void Upload(std::span<const float> vertices);
  // Draws the lines uploaded with the frame's camera, faded out at `fadeDistance` from it (0:
  // no fading), and puts back every binding and setting it changed.
  void Draw(const THelperFrame& frame, float fadeDistance);
  // Gives the objects back.
  void Release();

 private:
  TGridProgram();

  std::unique_ptr<HelperCalls> gl_;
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
