// TGridProgram: what a grid (and the selection outline) needs to draw lines in a core-profile
// context: a shader program, a vertex array and a buffer of its own, reached through the
// helpers' entry points (HelperShaders.h).
#pragma once

#include <memory>
#include <span>
#include <string>

#include "HelperObjects.h"
#include "SceneHelper.h"
#include "platform/Component.h"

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
  // no fading), hidden by the scene in front of them unless `overScene`, and puts back every
  // binding and setting it changed.
  void Draw(const THelperFrame& frame, float fadeDistance, bool overScene);
  // Draws the vertices uploaded as triangles whose edges outline their silhouette (see
  // OGLSelectionOutline.h): as lines `lineWidth` wide, pushed behind their surface, tested
  // against the scene's depth; puts back every binding and setting it changed.
  void DrawSilhouette(const THelperFrame& frame, float lineWidth);
  // Gives the objects back.
  void Release();

 private:
  TGridProgram();
  // Binds the program and its vertex array, and sets the frame's uniforms.
  void Use(const THelperFrame& frame, float fadeDistance) const;

  std::unique_ptr<HelperCalls> gl_;
  HelperObjects objects_;
  int vertexCount_ = 0;
  // The uniforms' locations.
  int projection_ = -1;
  int view_ = -1;
  int eye_ = -1;
  int fadeDistance_ = -1;
};

// A helper's line program in the context of the view it draws into: made at its first frame
// there, refused once per context, and given back before the context goes.
class THelperProgram {
 public:
  // The program, made now if need be; nullptr when this context cannot build it, which the
  // first refusal writes as a diagnostic of `owner` (by its name, or `className` without one).
  TGridProgram* Ready(const plat::TComponent& owner, const char* className);
  // Whether its buffer holds older lines than the helper's; true again after each Release.
  [[nodiscard]] bool Stale() const { return stale_; }
  void SetStale(bool value) { stale_ = value; }
  // Gives the objects back in `view`'s context, made current for it unless it already is (a
  // helper freed in OnPaint).
  void Release(TOGLView& view);
  // The context is about to go: the objects go, and the next context may try again.
  void ContextEnding(TOGLView& view);
  // The view went with its context and the objects in it.
  void Forget();

 private:
  std::unique_ptr<TGridProgram> program_;
  bool stale_ = true;
  bool refused_ = false;
};

}  // namespace ogl
