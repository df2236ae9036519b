// The GL objects of the labels of one view, shared by every label there: one atlas texture per
// font and pixel size in the view's context, uploaded again only when the atlas has grown, and
// in a core profile one shader program; all given back before the context goes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "GlyphFont.h"
#include "LabelGeometry.h"
#include "LabelProgram.h"

namespace ogl {
class TOGLLabel;
class TOGLView;
}  // namespace ogl

namespace ogl::label {

// The texture of `font`'s atlas in `view`'s context, which is current: made at its first use,
// the atlas's pixels uploaded again when glyphs have been added since. A core profile's holds
// the coverage as red, a fixed-function view's as alpha. Leaves the texture bound.
unsigned AtlasTexture(const TOGLView& view, const text::TGlyphFont& font, bool coreProfile);

// The core-profile program of `view`'s context, which is current, made at its first use;
// nullptr, with the reason in `error`, when the context cannot build it (then not tried again
// in that context).
TLabelProgram* LabelProgramFor(const TOGLView& view, std::string& error);

// A label names `view` from now on, or no longer; Leave is true when no label names it any more.
// @{
void JoinLabels(const TOGLView& view, TOGLLabel& label);
bool LeaveLabels(const TOGLView& view, TOGLLabel& label);
// @}
// The labels that name `view`, in the order they named it.
const std::vector<TOGLLabel*>& LabelsOf(const TOGLView& view);
// What a frame's glyph vertices depend on besides the labels' settings: the camera, the client
// area and the screen's resolution.
struct FrameKey {
  std::array<float, 16> projection;
  std::array<float, 16> view;
  int width;
  int height;
  int dpi;
  friend bool operator==(const FrameKey&, const FrameKey&) = default;
};

// A label of `view` changed (or one came or went): its next frame makes the vertices again.
void MarkLabelsStale(const TOGLView& view);
// The batches of `view`'s frame. Emptied of vertices (keeping their room, so that a frame
// allocates nothing once its glyphs have been drawn before), with `remake` set, when a label
// changed or `key` is not the last frame's; otherwise the last frame's, to draw again as
// they are.
std::vector<GlyphBatch>& FrameBatches(const TOGLView& view, const FrameKey& key, bool& remake);
// Counts the times `view`'s batches were made, so that a context's buffer knows whether it
// holds the present ones.
unsigned BatchesVersion(const TOGLView& view);

// Gives back the objects made in `view`'s context, which is current.
void ReleaseLabelObjects(const TOGLView& view);

// Forgets the objects of a view whose context has already gone with its window.
void ForgetLabelObjects(const TOGLView& view);

// Forgets a view that is destroyed, with its objects and the labels that named it.
void ForgetLabelView(const TOGLView& view);

}  // namespace ogl::label
