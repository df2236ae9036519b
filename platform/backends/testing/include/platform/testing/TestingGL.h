// The testing backend's OpenGL, as a driver of its own: pixel formats (TestingFormats: the
// display's own as number 1, then those that wglChoosePixelFormatARB granted), contexts
// recorded as they were made, the program's current context, the entry points a test
// defines, the largest frame, and the reason of the last refusal. The backend logs each call
// and answers for device contexts and windows.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bookkeeping/ContextBook.h"
#include "bookkeeping/FailureReason.h"
#include "platform/Types.h"
#include "platform/testing/TestingFormats.h"

namespace plat::testing {

// A rendering context as it was made.
struct GLContext {
  HDC dc = 0;
  int version = 0;  // major * 10 + minor
  bool core = false;
  bool debug = false;
  HGLRC share = 0;
};

class TestingGL : public core::FailureReason {
 public:
  explicit TestingGL(const PixelFormatDescriptor& displayFormat) : formats_(displayFormat) {}

  GLLimits& Limits() { return limits_; }

  // --- Pixel formats, numbered from 1.
  [[nodiscard]] int FormatCount() const { return formats_.Count(); }
  [[nodiscard]] const GLFormat* Format(int format) const { return formats_.Format(format); }
  // The WGL extensions that the limits allow, separated by spaces.
  [[nodiscard]] std::string Extensions() const;
  // Grants the request as a format (see the header of the backend); false for a request
  // not made on a window, without WGL_ARB_pixel_format or with a name it does not know.
  bool ChooseByAttributes(bool onAWindow, const int* attributes, std::span<int> formats, unsigned& count);
  [[nodiscard]] bool FormatAttributes(int format, std::span<const int> attributes, std::span<int> values) const;
  [[nodiscard]] const std::vector<int>& LastFormatRequest() const { return lastFormatRequest_; }

  // --- Contexts; `refused` stands for an unknown device context or a failure the test asked for.
  HGLRC CreateContext(HDC dc);
  HGLRC CreateContext(HDC dc, int pixelFormat, HGLRC share, const int* attributes, bool refused);
  bool DeleteContext(HGLRC context);
  [[nodiscard]] const GLContext* Context(HGLRC context) const { return contexts_.Find(context); }
  [[nodiscard]] int LiveContexts() const { return static_cast<int>(contexts_.Count()); }
  [[nodiscard]] const std::vector<int>& LastContextRequest() const { return lastContextRequest_; }
  bool MakeCurrent(HDC dc, HGLRC context, bool refused);
  [[nodiscard]] HGLRC Current() const { return current_; }
  [[nodiscard]] HDC CurrentDC() const { return currentDC_; }

  // --- Entry points and the largest frame.
  void DefineProc(const std::string& name, GLProc proc) { procs_[name] = proc; }
  [[nodiscard]] GLProc ProcAddress(const char* name) const;
  void SetMaxDrawableSize(TSize size) { maxDrawable_ = size; }
  [[nodiscard]] TSize MaxDrawableSize(HGLRC context) const {
    return contexts_.Find(context) != nullptr ? maxDrawable_ : TSize{};
  }

 private:
  void SetCurrent(HGLRC context, HDC dc) {
    current_ = context;
    currentDC_ = dc;
  }

  TestingFormats formats_;
  GLLimits limits_;
  core::ContextBook<GLContext> contexts_{2001};
  std::vector<int> lastFormatRequest_;
  std::vector<int> lastContextRequest_;
  std::map<std::string, GLProc> procs_;
  HGLRC current_ = 0;
  HDC currentDC_ = 0;
  TSize maxDrawable_{16384, 16384};
};

}  // namespace plat::testing
