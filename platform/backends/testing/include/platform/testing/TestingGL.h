// The testing backend's OpenGL, as a driver of its own: pixel formats (TestingFormats: the
// display's own as number 1, which ChoosePixelFormat gives, then those that
// wglChoosePixelFormatARB granted), contexts recorded as they were made, the program's
// current context, each device context's swap interval, the entry points a test defines,
// the largest frame, the failures a test asks for, and the reason of the last refusal. The
// backend logs each call.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bookkeeping/ContextBook.h"
#include "bookkeeping/GLDriver.h"
#include "platform/Types.h"
#include "platform/testing/TestingFormats.h"

namespace plat::testing {

struct Failures;

// A rendering context as it was made.
struct GLContext {
  HDC dc = 0;
  int version = 0;  // major * 10 + minor
  bool core = false;
  bool debug = false;
  HGLRC share = 0;
};

class TestingGL final : public core::GLDriver {
 public:
  // `failures` are the test's, read at each call.
  TestingGL(const PixelFormatDescriptor& displayFormat, const Failures& failures)
      : formats_(displayFormat), failures_(failures) {}

  GLLimits& Limits() { return limits_; }

  // --- Pixel formats, numbered from 1.
  int DescribeFormat(const core::GLSurface* surface, int format, unsigned size,
                     PixelFormatDescriptor* descriptor) override;
  // The display's own format, on any device context, unless the test makes it fail; the
  // request is kept for LastChosenFormat.
  int ChooseFormat(const core::GLSurface* surface, const PixelFormatDescriptor* wanted) override;
  [[nodiscard]] const PixelFormatDescriptor& LastChosenFormat() const { return lastChosen_; }
  [[nodiscard]] int FormatCount() const { return formats_.Count(); }
  [[nodiscard]] const GLFormat* Format(int format) const { return formats_.Format(format); }
  // The WGL extensions that the limits allow, separated by spaces.
  std::string Extensions(const core::GLSurface* surface) override;
  // Grants the request as a format (see the header of the backend); false for a request
  // not made on a window, without WGL_ARB_pixel_format or with a name it does not know. The
  // request is kept, on a window or not.
  bool ChooseFormats(const core::GLSurface* surface, const int* attributes, std::span<int> formats,
                     unsigned& count) override;
  bool FormatAttributes(const core::GLSurface* surface, int format, std::span<const int> attributes,
                        std::span<int> values) override;
  [[nodiscard]] const std::vector<int>& LastFormatRequest() const { return lastFormatRequest_; }

  // --- Contexts, refused on an unknown device context and where the test asks.
  HGLRC CreateContext(const core::GLSurface* surface) override;
  HGLRC CreateContext(const core::GLSurface* surface, HGLRC share, const int* attributes) override;
  bool DeleteContext(HGLRC context) override;
  [[nodiscard]] bool HasContext(HGLRC context) const override { return contexts_.Find(context) != nullptr; }
  [[nodiscard]] const GLContext* Context(HGLRC context) const { return contexts_.Find(context); }
  [[nodiscard]] int LiveContexts() const { return static_cast<int>(contexts_.Count()); }
  [[nodiscard]] const std::vector<int>& LastContextRequest() const { return lastContextRequest_; }
  bool MakeCurrent(const core::GLSurface* surface, HGLRC context) override;
  [[nodiscard]] HGLRC CurrentContext() const override { return current_; }
  [[nodiscard]] HDC CurrentDC() const override { return currentDC_; }

  // --- The swap, the swap interval of each device context (1 until it is set), entry
  // points and the largest frame.
  bool Swap(const core::GLSurface* surface) override { return surface != nullptr; }
  bool SetSwapInterval(const core::GLSurface* current, int interval) override;
  [[nodiscard]] int SwapInterval(const core::GLSurface* current) override;
  [[nodiscard]] int SwapIntervalOf(HDC dc) const;
  void DefineProc(const std::string& name, GLProc proc) { procs_[name] = proc; }
  [[nodiscard]] GLProc ProcAddress(const char* name) override;
  void SetMaxDrawableSize(TSize size) { maxDrawable_ = size; }
  [[nodiscard]] TSize MaxDrawableSize(const core::GLSurface* /*surface*/, HGLRC context) override {
    return contexts_.Find(context) != nullptr ? maxDrawable_ : TSize{};
  }

 private:
  void SetCurrent(HGLRC context, HDC dc) {
    current_ = context;
    currentDC_ = dc;
  }

  TestingFormats formats_;
  const Failures& failures_;
  GLLimits limits_;
  PixelFormatDescriptor lastChosen_;
  core::ContextBook<GLContext> contexts_{2001};
  std::vector<int> lastFormatRequest_;
  std::vector<int> lastContextRequest_;
  std::map<HDC, int> swapIntervals_;
  std::map<std::string, GLProc> procs_;
  HGLRC current_ = 0;
  HDC currentDC_ = 0;
  TSize maxDrawable_{16384, 16384};
};

}  // namespace plat::testing
