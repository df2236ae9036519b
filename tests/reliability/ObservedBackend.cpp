// The counting pass-through backend of the X11 fault programs.
#include "ObservedBackend.h"

#include <cstdio>
#include <string>

namespace reliability {

int ObservedBackend::SwapsOn(plat::HDC dc) const {
  const auto it = swapsOn_.find(dc);
  return it == swapsOn_.end() ? 0 : it->second;
}

bool ObservedBackend::ProcessNextMessage() {
  const bool more = real_->ProcessNextMessage();
  if (more && afterMessage_) afterMessage_();
  return more;
}

// A fault program has no one to press OK: the error goes to standard error instead, and
// counts as a failure of the scenario.
void ObservedBackend::ShowMessageBox(std::string_view text, std::string_view caption) {
  std::fprintf(stderr, "message box %s: %s\n", std::string(caption).c_str(), std::string(text).c_str());
  ++messageBoxes_;
}

plat::HDC ObservedBackend::GetDC(plat::HWND window) {
  const plat::HDC dc = real_->GetDC(window);
  if (dc != 0) ++dcsTaken_;
  return dc;
}

int ObservedBackend::ReleaseDC(plat::HWND window, plat::HDC dc) {
  const int released = real_->ReleaseDC(window, dc);
  if (released != 0) ++dcsReleased_;
  return released;
}

plat::HGLRC ObservedBackend::wglCreateContext(plat::HDC dc) {
  const plat::HGLRC context = real_->wglCreateContext(dc);
  if (context != 0) ++contextsCreated_;
  return context;
}

bool ObservedBackend::wglDeleteContext(plat::HGLRC context) {
  const bool deleted = real_->wglDeleteContext(context);
  if (deleted) ++contextsDeleted_;
  return deleted;
}

bool ObservedBackend::SwapBuffers(plat::HDC dc) {
  ++swaps_;
  ++swapsOn_[dc];
  return real_->SwapBuffers(dc);
}

}  // namespace reliability
