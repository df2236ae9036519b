// TOGLView and the window system: the window's creation parameters, the rendering context
// made when the window is created and released when it is destroyed, the default pixel
// format, making the context current, and Redraw.
#include <exception>

#include "OGLView.h"
#include "platform/Exceptions.h"
#include "platform/WindowSystem.h"

namespace ogl {
void TOGLView::CreateParams(plat::TCreateParams& params) {
  Inherited::CreateParams(params);
  params.Style |= plat::WS_CLIPCHILDREN | plat::WS_CLIPSIBLINGS;
  // The device context is taken once and kept for every frame.
  params.WindowClassStyle |= plat::CS_OWNDC;
}

void TOGLView::WMCreate() {
  if (!IsDesigning()) CreateRenderContext();
}

void TOGLView::WMDestroy() {
  if (palette_ != 0) {
    plat::DeleteObject(palette_);
    palette_ = 0;
  }
  if (!IsDesigning() && HasRenderContext()) {
    AnnounceContextDestroying();
    DestroyRenderContext();
  }
}

bool TOGLView::CreateRenderContext() {
  try {
    if (Parent() != nullptr) {
      // OpenGL must not draw over the parent's other children, nor they over the view.
      const plat::HWND parent = Parent()->WindowHandle();
      plat::SetWindowLongA(parent, plat::GWL_STYLE,
                           plat::GetWindowLongA(parent, plat::GWL_STYLE) | plat::WS_CLIPCHILDREN);
    }
    deviceContext_ = plat::GetDC(WindowHandle());
    if (deviceContext_ == 0) throw plat::Exception("GetDC() failed.");
    SetupPixelFormat(deviceContext_);
    renderContext_ = contextGroup_.empty() ? MakeRenderContext() : MakeGroupContext();
    CheckDrawableSize();
    // What the request needs done with the context current (swap interval, debug output).
    SetUpContext();
    renderContextError_.clear();
  } catch (const std::exception& error) {
    // Nothing is shown unless asked: the view stays without a context and shows its erased
    // background.
    Refused(error.what());
    DestroyRenderContext();
    return false;
  }
  AnnounceContextCreated();
  return true;
}

void TOGLView::DestroyRenderContext() {
  EndSceneHelperContexts();
  actualFormat_.reset();
  contextCreatedRan_ = {};
  plat::wglMakeCurrent(0, 0);
  if (renderContext_ != 0) {
    if (LeaveContextGroup()) plat::wglDeleteContext(renderContext_);
    renderContext_ = 0;
  }
  if (deviceContext_ != 0) {
    plat::ReleaseDC(WindowHandle(), deviceContext_);
    deviceContext_ = 0;
  }
}

void TOGLView::SetupPixelFormat(plat::HDC dc) {
  if (!AsksForDefaultPixelFormat()) {
    SetupRequestedPixelFormat(dc);
    return;
  }
  plat::PixelFormatDescriptor descriptor{};
  if (SetupPalette()) {
    plat::DescribePixelFormat(deviceContext_, 1, sizeof(descriptor), &descriptor);
    descriptor.dwFlags =
        plat::PFD_DRAW_TO_WINDOW | plat::PFD_SUPPORT_OPENGL | plat::PFD_DOUBLEBUFFER | plat::PFD_NEED_PALETTE;
    // RGBA, not colour-index: the frame draws with RGBA operations only (clear colour,
    // colours, materials), and the palette built for the display maps those pixels.
    descriptor.iPixelType = plat::PFD_TYPE_RGBA;
  } else {
    descriptor = {.nSize = sizeof(plat::PixelFormatDescriptor),
                  .nVersion = 1,
                  .dwFlags = plat::PFD_DRAW_TO_WINDOW | plat::PFD_SUPPORT_OPENGL | plat::PFD_DOUBLEBUFFER,
                  .iPixelType = plat::PFD_TYPE_RGBA,
                  .cColorBits = 24,
                  .cDepthBits = 32,
                  .iLayerType = plat::PFD_MAIN_PLANE};
  }
  // The nearest format is taken as granted; neither result is tested.
  const int format = plat::ChoosePixelFormat(dc, &descriptor);
  plat::SetPixelFormat(dc, format, &descriptor);
}

bool TOGLView::HasRenderContext() const { return deviceContext_ != 0 && renderContext_ != 0; }

// A group's context may be current on another view's window.
bool TOGLView::IsCurrentContext() const {
  return HasRenderContext() && plat::wglGetCurrentContext() == renderContext_ &&
         (!SharesContext() || plat::wglGetCurrentDC() == deviceContext_);
}

void TOGLView::Activate(bool makeCurrent) {
  if (!HasRenderContext()) return;
  if (!makeCurrent) {
    // A group's context stays bound for the next view of the group.
    if (!SharesContext()) plat::wglMakeCurrent(0, 0);
    return;
  }
  if (palette_ != 0) {
    // Always as a background palette; the top-level window owns the foreground.
    plat::SelectPalette(deviceContext_, palette_, true);
    plat::RealizePalette(deviceContext_);
  }
  if (SharesContext()) {
    BindSharedContext();
    return;
  }
  plat::wglMakeCurrent(deviceContext_, renderContext_);
}

void TOGLView::Redraw() { plat::InvalidateRect(Handle(), nullptr, false); }

}  // namespace ogl
