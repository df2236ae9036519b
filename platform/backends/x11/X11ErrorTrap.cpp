// Protocol errors: trapped around requests that make things, kept for the loop otherwise.
#include "X11ErrorTrap.h"

#include <array>
#include <cstdio>
#include <utility>

namespace plat::x11 {
namespace {

// The backend runs on one thread, so the innermost trap is one pointer.
ErrorTrap* innermost = nullptr;
std::vector<ErrorTrap::Untrapped> untrapped;
Display* ourDisplay = nullptr;
XErrorHandler othersHandler = nullptr;

std::string Describe(Display* display, const XErrorEvent& error) {
  std::array<char, 256> text{};
  XGetErrorText(display, error.error_code, text.data(), static_cast<int>(text.size()));
  std::array<char, 64> where{};
  std::snprintf(where.data(), where.size(), " (request %d.%d, resource 0x%lx)", error.request_code, error.minor_code,
                error.resourceid);
  return std::string(text.data()) + where.data();
}

}  // namespace

ErrorTrap::ErrorTrap(Display* display) : display_(display), outer_(innermost) {
  // Errors of requests made before the trap belong to whoever made them.
  XSync(display_, False);
  innermost = this;
}

ErrorTrap::~ErrorTrap() {
  XSync(display_, False);
  innermost = outer_;
}

bool ErrorTrap::Failed() {
  XSync(display_, False);
  return failed_;
}

void ErrorTrap::Install(Display* ours) {
  ourDisplay = ours;
  const XErrorHandler previous = XSetErrorHandler(nullptr);
  const XErrorHandler xlibs = XSetErrorHandler(Handle);
  // Xlib's own handler ends the process: without a toolkit's, every error stays ours.
  if (previous != Handle && previous != xlibs) othersHandler = previous;
}

int ErrorTrap::Handle(Display* display, XErrorEvent* error) {
  // A handler that hands errors back to ours (as one installed after it chains) is not asked
  // again: the error stays here.
  static bool forwarding = false;
  if (display != ourDisplay && othersHandler != nullptr && !forwarding) {
    forwarding = true;
    const int result = othersHandler(display, error);
    forwarding = false;
    return result;
  }
  if (innermost != nullptr) {
    if (!innermost->failed_) innermost->text_ = Describe(display, *error);
    innermost->failed_ = true;
    return 0;
  }
  // A failed request that nobody waits for is not worth a crash: the program goes on.
  untrapped.push_back({error->resourceid, Describe(display, *error)});
  return 0;
}

std::vector<ErrorTrap::Untrapped> ErrorTrap::TakeUntrapped() { return std::exchange(untrapped, {}); }

}  // namespace plat::x11
