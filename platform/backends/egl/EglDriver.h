// OpenGL through EGL, written once for the backends that draw through it (Wayland and
// headless): the configs that are a window's pixel formats, described and matched under the
// WGL names; the rendering contexts under the seam's handles, made with the WGL context
// attributes and sharing; what EGL has bound to the thread, kept here so that the backends'
// checks read it instead of asking EGL, which through glvnd is a system call each time; the
// context the program made current and on which device context; the swap interval, entry
// points and the largest viewport; and why the last call failed. The backend gives the
// surfaces: window surfaces on Wayland, pbuffers headless.
#pragma once

#include <EGL/egl.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EglConfig.h"
#include "bookkeeping/ContextBook.h"
#include "bookkeeping/FailureReason.h"
#include "platform/Types.h"

namespace plat::egl {

class Driver : public core::FailureReason {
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
  ~Driver() = default;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // The initialised display that everything here goes to; until then no context can be made.
  void Open(EGLDisplay display) { display_ = display; }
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
  [[nodiscard]] HDC CurrentDC() const { return currentDC_; }

  // The swap interval: with a current context 0 is what every surface here has, and any
  // other value is refused with `why`.
  bool SetSwapInterval(int interval, std::string_view why);
  // EGL answers for any name, current context or not; as on Win32, nothing without one.
  [[nodiscard]] GLProc ProcAddress(const char* name) const;
  // The largest viewport of `context`, asked of it on `surface`; the binding is put back.
  [[nodiscard]] TSize MaxViewport(EGLSurface surface, HGLRC context);

 private:
  std::string backendName_;
  std::optional<EGLint> surfaceSwapInterval_;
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
