// The system's modal move and size loop: while the user drags a frame, DefWindowProc runs a
// loop of its own in which paints and ticks wait behind the mouse. A timer inside that loop
// paints what is pending, and every size change is painted at once, so that the view's next
// frame has the new size before the loop goes on.
#include "Win32Layout.h"
#include "Win32Window.h"

namespace plat::win32 {
namespace {

// A timer id of the top-level window itself; our own timers live on the timer window.
constexpr UINT_PTR kSizeMoveTimer = 0x4F474C;

void PaintPendingNow(::HWND top) { RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

}  // namespace

std::optional<LRESULT> HandleSizeMove(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window.topLevel) return std::nullopt;
  const ::HWND handle = window.handle;
  switch (message) {
    case WM_ENTERSIZEMOVE:
      window.layout.inSizeMove = true;
      ::SetTimer(handle, kSizeMoveTimer, USER_TIMER_MINIMUM, nullptr);
      return 0;
    case WM_EXITSIZEMOVE:
      window.layout.inSizeMove = false;
      ::KillTimer(handle, kSizeMoveTimer);
      return 0;
    case WM_TIMER:
      if (wParam != kSizeMoveTimer) return std::nullopt;
      PaintPendingNow(handle);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      if (!window.layout.inSizeMove) return std::nullopt;
      ReportBounds(window, *reinterpret_cast<const WINDOWPOS*>(lParam));
      const LRESULT result = DefWindowProcA(handle, message, wParam, lParam);
      // The layout that the report ran has invalidated what changed size: painted now.
      PaintPendingNow(handle);
      return result;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace plat::win32
