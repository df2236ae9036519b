// The headless backend's start: whether it is asked for, its options from the environment, and
// tearing down, with the last frames saved when asked and before EGL goes.
#include "platform/headless/HeadlessBackend.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "HeadlessCapture.h"
#include "HeadlessEvents.h"
#include "HeadlessGL.h"
#include "HeadlessWindow.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"

namespace plat::headless {
namespace {

// A variable set to an empty string counts as unset, so the parsers below never see empty text.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

Exception BadValue(const char* name, const char* value, const char* expected) {
  return Exception(std::string(name) + "=" + value + " is not " + expected);
}

std::optional<std::uint64_t> WholeNumber(const char* name) {
  const char* text = Variable(name);
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  // strtoull reports overflow through errno and does not clear it on success, so an old error
  // would otherwise reject a good number.
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // Text left over, as in "12x", is refused. The sign needs its own test because strtoull accepts
  // "-5" and wraps it to a huge positive number.
  if (*end != '\0' || errno != 0 || value == 0 || *text == '-') throw BadValue(name, text, "a whole number above 0");
  return value;
}

std::optional<std::chrono::nanoseconds> Seconds(const char* name) {
  const char* text = Variable(name);
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // strtod also reads "inf" and "nan", hence the finite test. The limit of 1e9 seconds makes at
  // most 1e18 nanoseconds, which still fits 64 signed bits; "1.5" becomes 1500000000.
  if (*end != '\0' || !std::isfinite(value) || value <= 0 || value > 1e9) {
    throw BadValue(name, text, "a number of seconds above 0");
  }
  return std::chrono::nanoseconds(static_cast<std::int64_t>(value * 1e9));
}

bool Switch(const char* name) {
  const char* text = Variable(name);
  if (text == nullptr || std::string(text) == "0") return false;
  if (std::string(text) == "1") return true;
  throw BadValue(name, text, "0 or 1");
}

}  // namespace

// The options are read before the backend is constructed, so a bad variable raises its Exception
// before the constructor runs.
std::unique_ptr<Backend> Open() { return std::make_unique<HeadlessBackend>(Options::FromEnvironment()); }

// Unforced, a program without a display runs invisibly only when it says how its run ends
// or what it leaves behind.
std::string Unasked() {
  for (const char* name : {"OGL_HEADLESS_FRAMES", "OGL_HEADLESS_SECONDS", "OGL_HEADLESS_CAPTURE"}) {
    if (Variable(name) != nullptr) return {};
  }
  return "not asked for; to run without a display, set OGL_PLATFORM=headless or one of OGL_HEADLESS_FRAMES, "
         "OGL_HEADLESS_SECONDS, OGL_HEADLESS_CAPTURE";
}

Options Options::FromEnvironment() {
  Options options;
  options.frames = WholeNumber("OGL_HEADLESS_FRAMES");
  options.timeLimit = Seconds("OGL_HEADLESS_SECONDS");
  options.untimed = Switch("OGL_HEADLESS_UNTIMED");
  if (const char* path = Variable("OGL_HEADLESS_CAPTURE")) options.capturePath = path;
  return options;
}

HeadlessBackend::HeadlessBackend(Options options)
    : options_(std::move(options)),
      gl_(std::make_unique<HeadlessGL>()),
      events_(std::make_unique<InjectedEvents>()),
      capture_(std::make_unique<FrameCapture>(options_.capturePath)) {
  if (options_.timeLimit) closeAt_ = TimeNow() + *options_.timeLimit;
  // Without OpenGL no frame can come: a run that waits for frames would never end, and one
  // that is to save a frame could only fail at its end.
  const char* wanted = options_.frames                 ? "OGL_HEADLESS_FRAMES"
                       : !options_.capturePath.empty() ? "OGL_HEADLESS_CAPTURE"
                                                       : nullptr;
  if (wanted != nullptr && !gl_->Ready())
    throw Exception(std::string(wanted) + " asks for frames, and none can come: " + gl_->driver.Missing());
}

HeadlessBackend::~HeadlessBackend() {
  // What a run that did not end through the loop leaves, said as it goes.
  try {
    if (!loopEnded_) capture_->SaveLastFrames(*gl_, Windows());
  } catch (const Exception& error) {
    WriteDiagnostic(error.what());
  }
  if (gl_->display == nullptr) return;
  // EGL wants its contexts and surfaces gone before the display is terminated.
  gl_->driver.DestroyContexts();
  for (core::WindowRecord* window : Windows().InCreationOrder())
    static_cast<HeadlessWindow*>(window)->DestroyBuffer(*gl_);
}

// The cast relies on every record in Windows() being a HeadlessWindow; a null record stays null,
// and callers test for it.
HeadlessWindow* HeadlessBackend::FindWindow(HWND handle) const {
  return static_cast<HeadlessWindow*>(Windows().Find(handle));
}

}  // namespace plat::headless
