// TLabelProgram: what labels need to draw in a core-profile context: a shader program that
// colours the atlas's coverage by each vertex's colour, a vertex array and a buffer, reached
// through the helpers' entry points (HelperShaders.h). One per view's context, shared by that
// view's labels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HelperObjects.h"

namespace ogl {

class TOGLView;
namespace label {
struct GlyphBatch;
}

struct HelperCalls;

// The labels' objects in one context; every member runs with that context current.
class TLabelProgram {
 public:
  // Makes the objects; nullptr, with the reason in `error`, when the context lacks an entry
  // point or the shaders do not build.
  static std::unique_ptr<TLabelProgram> Make(std::string& error);
  ~TLabelProgram();
  TLabelProgram(const TLabelProgram&) = delete;
  TLabelProgram& operator=(const TLabelProgram&) = delete;

  // Draws each batch's triangles from its font's atlas texture in `view`'s context over its
  // client area, and puts back every binding and setting it changed. The buffer takes the
  // batches again only when `version` (of the view's batches) is not the one it holds.
  void Draw(const std::vector<label::GlyphBatch>& batches, unsigned version, const TOGLView& view);
  // Gives the objects back.
  void Release();

 private:
  TLabelProgram();
  void Upload(const std::vector<label::GlyphBatch>& batches, unsigned version);

  std::unique_ptr<HelperCalls> gl_;
  HelperObjects objects_;
  int projection_ = -1;
  int atlas_ = -1;
  // The version of the batches in the buffer (0: none), and the vertices of all of them one
  // after the other, room kept for the next upload.
  unsigned uploaded_ = 0;
  std::vector<float> staging_;
};

}  // namespace ogl
