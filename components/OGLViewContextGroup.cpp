// TOGLView in a ContextGroup: views of equal requests draw with one rendering context, made
// current on each view's drawable in turn and left bound between them; a view that cannot
// join gets a context of its own and says why as a refusal. When the context comes to a view
// from another, what a frame sets goes back to OpenGL's initial values first.
#include <string>
#include <utility>

#include "ContextGroups.h"
#include "OGLView.h"
#include "platform/OpenGL.h"
#include "platform/WindowSystem.h"

namespace ogl {
namespace {

// What a frame enables, all off in a new context.
constexpr GLenum kFrameCapabilities[] = {
    GL_CULL_FACE,  GL_POINT_SMOOTH, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH, GL_LIGHTING, GL_FOG,
    GL_DEPTH_TEST, GL_LINE_STIPPLE, GL_LIGHT0,      GL_LIGHT1,         GL_LIGHT2,   GL_LIGHT3,
    GL_LIGHT4,     GL_LIGHT5,       GL_LIGHT6,      GL_LIGHT7,
};
// The hints a frame sets, GL_DONT_CARE in a new context.
constexpr GLenum kFrameHints[] = {GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT, GL_LINE_SMOOTH_HINT,
                                  GL_POLYGON_SMOOTH_HINT, GL_FOG_HINT};

}  // namespace

bool TOGLView::SharesContext() const { return sharedContext_ != nullptr; }

// The group's context where this view may join it, else one of its own.
plat::HGLRC TOGLView::MakeGroupContext() {
  if (formatRequest_.DebugContext) return OwnContext("a debug context is not shared");
  TSharedContext* shared = FindSharedContext(contextGroup_);
  if (shared == nullptr) {
    const plat::HGLRC context = MakeRenderContext();
    sharedContext_ = &AddSharedContext({.Group = contextGroup_,
                                        .Context = context,
                                        .Request = formatRequest_,
                                        .FormatFallback = formatFallback_,
                                        .ShareLists = SharedContext(),
                                        .PixelFormat = plat::GetPixelFormat(deviceContext_),
                                        .Views = {this}});
    return context;
  }
  if (const std::string refusal = JoinRefusal(*shared); !refusal.empty()) return OwnContext(refusal);
  shared->Views.push_back(this);
  sharedContext_ = shared;
  return shared->Context;
}

// Empty when the view may draw with the group's context; the trial binds it to this drawable.
std::string TOGLView::JoinRefusal(const TSharedContext& shared) {
  if (formatRequest_ != shared.Request || formatFallback_ != shared.FormatFallback) {
    return "its format differs from the group's context";
  }
  const plat::HGLRC lists = SharedContext();
  if (lists != shared.ShareLists && lists != shared.Context) return "its ShareWith differs from the group's context";
  if (plat::GetPixelFormat(deviceContext_) != shared.PixelFormat) {
    return "its pixel format differs from the group's context";
  }
  if (!plat::wglMakeCurrent(deviceContext_, shared.Context)) {
    const std::string reason = plat::LastErrorText();
    return "the group's context cannot be made current on its window" + (reason.empty() ? "" : ": " + reason);
  }
  return {};
}

plat::HGLRC TOGLView::OwnContext(const std::string& refusal) {
  ReportRefusal("ContextGroup \"" + contextGroup_ + "\": " + refusal + "; a context of its own");
  return MakeRenderContext();
}

// Whether the context is this view's to delete: its own, or its group's when it is the last.
bool TOGLView::LeaveContextGroup() {
  if (sharedContext_ == nullptr) return true;
  return LeaveSharedContext(*std::exchange(sharedContext_, nullptr), this);
}

// No release between the views of a group: the context moves from drawable to drawable.
void TOGLView::BindSharedContext() {
  const bool bound = plat::wglGetCurrentContext() == renderContext_ && plat::wglGetCurrentDC() == deviceContext_;
  if (!bound && !plat::wglMakeCurrent(deviceContext_, renderContext_)) return;
  if (std::exchange(sharedContext_->LastUser, this) != this) ResetFrameState();
}

// Everything a frame sets, as a new context has it, so that no view starts from what
// another view's frame left; what OnPaint sets beyond that carries over. A core profile's
// frame sets the viewport only.
void TOGLView::ResetFrameState() {
  glViewport(0, 0, ClientWidth(), ClientHeight());
  if (formatRequest_.ContextProfile == cpCore) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (const GLenum capability : kFrameCapabilities) glDisable(capability);
  glEnable(GL_DITHER);
  for (const GLenum hint : kFrameHints) glHint(hint, GL_DONT_CARE);
  glCullFace(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glShadeModel(GL_SMOOTH);
  glLineWidth(1.0F);
  glLineStipple(1, 0xFFFF);
  const float ambient[4] = {0.2F, 0.2F, 0.2F, 1.0F};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  ResetFog();
  ResetMaterial();
  ResetColor();
}

void TOGLView::ResetFog() {
  const float black[4] = {0.0F, 0.0F, 0.0F, 0.0F};
  glFogi(GL_FOG_MODE, GL_EXP);
  glFogf(GL_FOG_DENSITY, 1.0F);
  glFogf(GL_FOG_START, 0.0F);
  glFogf(GL_FOG_END, 1.0F);
  glFogfv(GL_FOG_COLOR, black);
}

}  // namespace ogl
