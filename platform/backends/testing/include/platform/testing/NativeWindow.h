// One window of the testing backend: the core's record, what it was made with, and what
// works on that window alone (the device context it lends, its size within its
// constraints).
#pragma once

#include <memory>

#include "bookkeeping/WindowBook.h"
#include "platform/Backend.h"

namespace plat::testing {

struct NativeWindow : core::WindowRecord {
  // The window's record, its device context's handle derived from its own so that logs
  // read the same in every run.
  static std::unique_ptr<NativeWindow> Make(HWND handle, const WindowParams& params);
  [[nodiscard]] static HDC DCOf(HWND window) { return kDCBase + window; }

  // GetDC: the window's own device context, counted until it is given back.
  HDC TakeDC();
  // ReleaseDC: false for another window's device context. The window's own is always
  // "released"; the count shows what was not.
  bool GiveBackDC(HDC given);
  // A top-level window's size as a window manager keeps it within its constraints.
  void KeepWithinConstraints(int& width, int& height) const;

  WindowParams params;
  int dcTaken = 0;  // GetDC calls not yet matched by ReleaseDC

 private:
  static constexpr HDC kDCBase = 1000;
};

}  // namespace plat::testing
