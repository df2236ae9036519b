// TOGLView and the window system: the window's creation parameters, the rendering context
// made when the window is created and released when it is destroyed, the pixel format, the
// palette of palette-managed displays, making the context current, and Redraw.
#include <cmath>
#include <exception>
#include <memory>

#include "OGLView.h"
#include "platform/Exceptions.h"
#include "platform/WindowSystem.h"

namespace ogl {
namespace {

// Entries that a 3-3-2 palette gets in place of the computed ones, in this order.
struct FixedEntry {
  int index;
  plat::PaletteEntry entry;
};
constexpr FixedEntry kFixedEntries332[] = {
    {3, {128, 0, 0, 0}},       {24, {0, 128, 0, 0}},      {27, {128, 128, 0, 0}},    {64, {0, 0, 128, 0}},
    {67, {128, 0, 128, 0}},    {88, {0, 128, 128, 0}},    {173, {192, 192, 192, 0}}, {181, {192, 220, 192, 0}},
    {236, {166, 202, 240, 0}}, {247, {255, 246, 240, 0}}, {164, {160, 160, 164, 0}}, {91, {128, 128, 128, 0}},
};

// 2 to the power of `bits`, less 1, kept in 8 bits.
std::uint8_t ChannelMask(std::uint8_t bits) {
  return bits >= 8 ? std::uint8_t{0xFF} : static_cast<std::uint8_t>((1U << bits) - 1U);
}

// The channel of pixel value `index` scaled to 0..255; a channel without bits is 0.
std::uint8_t ChannelLevel(unsigned index, std::uint8_t shift, std::uint8_t mask) {
  if (mask == 0) return 0;
  const unsigned value = (shift >= 8 ? 0U : index >> shift) & mask;
  return static_cast<std::uint8_t>(std::lround(static_cast<double>(value) * 255.0 / mask));
}

void FillComputedEntries(plat::LogPalette& block, const plat::PixelFormatDescriptor& format) {
  const std::uint8_t red = ChannelMask(format.cRedBits);
  const std::uint8_t green = ChannelMask(format.cGreenBits);
  const std::uint8_t blue = ChannelMask(format.cBlueBits);
  for (unsigned i = 0; i < 256; ++i) {
    block.palPalEntry[i] = {ChannelLevel(i, format.cRedShift, red), ChannelLevel(i, format.cGreenShift, green),
                            ChannelLevel(i, format.cBlueShift, blue), 0};
  }
}

bool Is332(const plat::PixelFormatDescriptor& format) {
  return format.cRedBits == 3 && format.cRedShift == 0 && format.cGreenBits == 3 && format.cGreenShift == 3 &&
         format.cBlueBits == 2 && format.cBlueShift == 6;
}

}  // namespace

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
    renderContext_ = MakeRenderContext();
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
  actualFormat_.reset();
  contextCreatedRan_ = {};
  plat::wglMakeCurrent(0, 0);
  if (renderContext_ != 0) {
    plat::wglDeleteContext(renderContext_);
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

bool TOGLView::SetupPalette() {
  if (palette_ != 0) {
    plat::DeleteObject(palette_);
    palette_ = 0;
  }
  plat::PixelFormatDescriptor format{};
  plat::DescribePixelFormat(deviceContext_, 1, sizeof(format), &format);
  if ((format.dwFlags & plat::PFD_NEED_PALETTE) == 0) return false;
  // Entries stay zero unless the display has 8 colour bits.
  auto block = std::make_unique<plat::LogPalette>();
  block->palVersion = 0x300;
  block->palNumEntries = 256;
  if (format.cColorBits == 8) {
    FillComputedEntries(*block, format);
    if (Is332(format)) {
      for (const FixedEntry& fixed : kFixedEntries332) block->palPalEntry[fixed.index] = fixed.entry;
    }
  }
  palette_ = plat::CreatePalette(block.get());
  return true;
}

bool TOGLView::HasRenderContext() const { return deviceContext_ != 0 && renderContext_ != 0; }

bool TOGLView::IsCurrentContext() const { return HasRenderContext() && plat::wglGetCurrentContext() == renderContext_; }

void TOGLView::Activate(bool makeCurrent) {
  if (!HasRenderContext()) return;
  if (!makeCurrent) {
    plat::wglMakeCurrent(0, 0);
    return;
  }
  if (palette_ != 0) {
    // Always as a background palette; the top-level window owns the foreground.
    plat::SelectPalette(deviceContext_, palette_, true);
    plat::RealizePalette(deviceContext_);
  }
  plat::wglMakeCurrent(deviceContext_, renderContext_);
}

void TOGLView::Redraw() { plat::InvalidateRect(Handle(), nullptr, false); }

bool TOGLView::PaletteChanged(bool foreground) {
  const bool realised = Inherited::PaletteChanged(foreground);
  // The next frame realises this view's palette again, through Activate.
  Redraw();
  return realised;
}

}  // namespace ogl
