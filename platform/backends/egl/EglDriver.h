// OpenGL through EGL, written once for the backends that draw through it (Wayland and
// headless): the configs that are a window's pixel formats, described and matched under the
// WGL names; the rendering contexts under the seam's handles, made with the WGL context
// attributes and sharing; what EGL has bound to the thread, kept here so that the backends'
// checks read it instead of asking EGL, which through glvnd is a system call each time; the
// context the program made current and on which device context; the swap interval, entry
// points and the largest viewport; and why the last call failed. The backend gives the
// surfaces: window surfaces on Wayland, pbuffers headless. As the GL driver interface
// (GLDriver.h) it takes a window's surface, whose drawable is its EGL surface: none where the
// window has no OpenGL buffer.
#pragma once

#include <EGL/egl.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EglConfig.h"
#include "bookkeeping/ContextBook.h"
#include "bookkeeping/GLDriver.h"
#include "platform/Types.h"

namespace plat::egl {

class Driver final : public core::GLDriver {
 public:
  struct Binding {
    EGLSurface draw = EGL_NO_SURFACE;
    EGLSurface read = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
  };

  // `backendName` names the backend in the reasons of refusals ("the Wayland backend has no
  // name for ..."); `surfaceSwapInterval`, when given, is set on every surface that is bound.
  explicit Driver(std::string backendName, std::optional<EGLint> surfaceSwapInterval = std::nullopt)
      : backendName_(std::move(backendName)), surfaceSwapInterval_(surfaceSwapInterval) {}
  ~Driver() override = default;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // The initialised display that everything here goes to; until then no context can be made.
  void Open(EGLDisplay display) { display_ = display; }
  // Where EGL is opened when first needed (headless: with the first window that draws), the
  // GLDriver operations that need the formats call `open` first; it gives false, with
  // SetMissing saying why, when EGL cannot be had.
  void OpenWhenNeeded(std::function<bool()> open) { open_ = std::move(open); }
  // Why there is no OpenGL, once known; said once by the first context that cannot be made.
  void SetMissing(std::string why) { missing_ = std::move(why); }
  [[nodiscard]] const std::string& Missing() const { return missing_; }
  // The surfaces are pbuffers: the largest frame is bounded by their configs' limits, a swap
  // is a flush, and the swap interval stays 0.
  void DrawIntoPbuffers() { pbuffers_ = true; }
  // Unbinds and destroys every context, before the display is terminated.
  void DestroyContexts();

  // --- Pixel formats: `configs` in their order, numbered from 1; 0 and a number there is
  // not give nullptr, false or nothing. Each config's bits are asked of EGL once.
  void SetFormats(std::vector<EGLConfig> configs);
  [[nodiscard]] int FormatCount() const { return static_cast<int>(formats_.size()); }
  [[nodiscard]] EGLConfig Config(int format) const;
  [[nodiscard]] const ConfigBits& Bits(int format);
  // The format as a pixel-format record: double-buffered RGBA, blue lowest, as a view asks.
  [[nodiscard]] PixelFormatDescriptor Describe(int format);
  // The WGL extensions of these formats and contexts.
  [[nodiscard]] std::string Extensions();
  // Every format that meets the WGL attribute list, best first (the order of the formats).
  // False, with the reason kept, for a name that has no EGL counterpart.
  bool ChooseByAttributes(const int* attributes, std::span<int> formats, unsigned& count);
  bool FormatAttributes(int format, std::span<const int> attributes, std::span<int> values);

  // --- Contexts.

  // A desktop OpenGL context of `config` for the 0-ended WGL attribute list (null: EGL's
  // default, the compatibility profile), sharing with `share` (0: none). 0, with the reason
  // kept, when `share` is unknown, a name has no EGL counterpart, or EGL refuses.
  HGLRC Create(EGLConfig config, HGLRC share, const int* attributes);
  // Destroys the context, unbinding it first when it is bound; the program has then no
  // current context. False for an unknown context.
  bool Delete(HGLRC context);
  [[nodiscard]] const EGLContext* Native(HGLRC context) const { return contexts_.Find(context); }
  [[nodiscard]] HGLRC HandleOf(EGLContext context) const { return contexts_.HandleOf(context); }

  // --- What EGL has bound to the thread.

  // Binds the pair and the context; nothing is asked of EGL when they are bound already.
  // When EGL refuses, the thread is left with nothing bound and false comes back.
  bool Bind(EGLSurface draw, EGLSurface read, EGLContext context);
  bool Bind(const Binding& binding) { return Bind(binding.draw, binding.read, binding.context); }
  [[nodiscard]] const Binding& Bound() const { return bound_; }
  // Destroys a surface, unbinding it first when it is bound.
  void DestroySurface(EGLSurface surface);

  // --- What the program has current: a release only clears this, and EGL keeps the
  // binding, so that the next frame on the same window binds nothing.
  void SetCurrent(HGLRC context, HDC dc) {
    current_ = context;
    currentDC_ = dc;
  }
  [[nodiscard]] HGLRC Current() const { return current_; }
  [[nodiscard]] HDC CurrentDC() const override { return currentDC_; }
  // The program's current context while EGL has it bound: none once its surface is gone.
  [[nodiscard]] HGLRC CurrentContext() const override;
  // Whether the program's current context draws on `surface` now.
  [[nodiscard]] bool DrawsOn(EGLSurface surface) const;

  // The swap interval: with a current context 0 is what every surface here has, and any
  // other value is refused with `why`.
  bool SetSwapInterval(int interval, std::string_view why);
  // EGL answers for any name, current context or not; as on Win32, nothing without one.
  [[nodiscard]] GLProc ProcAddress(const char* name) override;
  // The largest viewport of `context`, asked of it on `surface`; the binding is put back.
  [[nodiscard]] TSize MaxViewport(EGLSurface surface, HGLRC context);

  // --- The GL driver interface, on a window's surface (EglDriverSurfaces.cpp). A surface
  // without a drawable has one pixel format, without OpenGL, and no context; one without a
  // pixel format draws with format 1, which its buffer starts with.
  int DescribeFormat(const core::GLSurface* surface, int format, unsigned size,
                     PixelFormatDescriptor* descriptor) override;
  // Format 1 is the view's old request, as near as these configs come.
  int ChooseFormat(const core::GLSurface* surface, const PixelFormatDescriptor* wanted) override;
  bool ChooseFormats(const core::GLSurface* surface, const int* attributes, std::span<int> formats,
                     unsigned& count) override;
  bool FormatAttributes(const core::GLSurface* surface, int format, std::span<const int> attributes,
                        std::span<int> values) override;
  std::string Extensions(const core::GLSurface* surface) override;
  // A context of the surface's config; where there is none, or EGL refuses, it says why on
  // standard error, as no other call would.
  HGLRC CreateContext(const core::GLSurface* surface) override;
  HGLRC CreateContext(const core::GLSurface* surface, HGLRC share, const int* attributes) override;
  bool DeleteContext(HGLRC context) override { return Delete(context); }
  [[nodiscard]] bool HasContext(HGLRC context) const override { return Native(context) != nullptr; }
  bool MakeCurrent(const core::GLSurface* surface, HGLRC context) override;
  // Presents what the current context drew on the surface; a known surface that it did not
  // draw on has nothing to present, which succeeds.
  bool Swap(const core::GLSurface* surface) override;
  bool SetSwapInterval(const core::GLSurface* current, int interval) override;
  [[nodiscard]] int SwapInterval(const core::GLSurface* /*current*/) override { return 0; }
  [[nodiscard]] TSize MaxDrawableSize(const core::GLSurface* surface, HGLRC context) override;

 private:
  [[nodiscard]] static EGLSurface SurfaceIn(const core::GLSurface& surface) {
    return reinterpret_cast<EGLSurface>(surface.drawable);
  }
  [[nodiscard]] EGLConfig ConfigOf(const core::GLSurface& surface) const;
  // EGL opened when needed; false, with the reason kept, when it cannot be.
  bool Ready();

  std::string backendName_;
  std::optional<EGLint> surfaceSwapInterval_;
  std::function<bool()> open_;
  std::string missing_;
  bool missingSaid_ = false;
  bool pbuffers_ = false;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  struct Format {
    EGLConfig config = nullptr;
    std::optional<ConfigBits> bits;  // asked for the first time they are needed
  };
  std::vector<Format> formats_;
  core::ContextBook<EGLContext> contexts_;
  Binding bound_;
  HGLRC current_ = 0;
  HDC currentDC_ = 0;
};

}  // namespace plat::egl
