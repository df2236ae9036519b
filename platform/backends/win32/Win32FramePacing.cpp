// Paints that nobody would see, where DWM composes the desktop: the views of a minimised form,
// or of one that DWM cloaks (on another virtual desktop, or kept hidden by the shell), draw
// nothing while the program goes on invalidating them, and paint at once when their form is
// restored or activated. dwmapi.dll is opened when first needed; without it, or where DWM
// does not compose (Wine, the basic themes of Windows 7), every paint is drawn as before.
// DWM's own frame clock (DwmFlush, DwmGetCompositionTimingInfo) is not used: DwmFlush blocks
// the thread until the next composition, which the loop's timers cannot afford.
#include "Win32Connection.h"
#include "Win32Paint.h"
#include "Win32Window.h"

namespace plat::win32 {
namespace {

using IsCompositionEnabled = HRESULT(WINAPI*)(BOOL*);
using GetWindowAttribute = HRESULT(WINAPI*)(::HWND, DWORD, PVOID, DWORD);
constexpr DWORD kCloakedAttribute = 14;  // DWMWA_CLOAKED, Windows 8 and later

struct DwmEntries {
  IsCompositionEnabled isCompositionEnabled = nullptr;
  GetWindowAttribute getWindowAttribute = nullptr;
};

// Through void*: FARPROC's type differs from every entry point's.
template <class Function>
void Bind(HMODULE library, Function& entry, const char* name) {
  entry = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

const DwmEntries& Dwm() {
  static const DwmEntries entries = [] {
    DwmEntries found;
    if (const HMODULE library = LoadLibraryW(L"dwmapi.dll"); library != nullptr) {
      Bind(library, found.isCompositionEnabled, "DwmIsCompositionEnabled");
      Bind(library, found.getWindowAttribute, "DwmGetWindowAttribute");
    }
    return found;
  }();
  return entries;
}

bool Composed() {
  BOOL composed = FALSE;
  const DwmEntries& dwm = Dwm();
  return dwm.isCompositionEnabled != nullptr && SUCCEEDED(dwm.isCompositionEnabled(&composed)) && composed != FALSE;
}

bool Cloaked(::HWND topLevel) {
  DWORD cloaked = 0;
  const DwmEntries& dwm = Dwm();
  return dwm.getWindowAttribute != nullptr &&
         SUCCEEDED(dwm.getWindowAttribute(topLevel, kCloakedAttribute, &cloaked, sizeof cloaked)) && cloaked != 0;
}

// The window's form is minimised or cloaked, and DWM composes: nothing of it reaches the screen.
bool Unseen(::HWND window) {
  if (!Composed()) return false;
  const ::HWND topLevel = GetAncestor(window, GA_ROOT);
  return IsIconic(topLevel) != FALSE || Cloaked(topLevel);
}

// A window of ours whose paint was skipped is invalidated again; each child in turn.
BOOL CALLBACK RepaintIfMissed(::HWND handle, LPARAM connection) {
  Win32Window* window = reinterpret_cast<Win32Connection*>(connection)->Record(handle);
  if (window != nullptr && window->paints.missed) {
    window->paints.missed = false;
    ::InvalidateRect(handle, nullptr, FALSE);
  }
  return TRUE;
}

}  // namespace

// The paint is taken and remembered, so that the same WM_PAINT does not come again at once.
// Not inside a host's window: its restore goes to the host, so nothing would paint again.
bool SkipUnseenPaint(Win32Window& window) {
  if (window.connection->Record(GetAncestor(window.handle, GA_ROOT)) == nullptr) return false;
  if (!Unseen(window.handle)) return false;
  ValidateRect(window.handle, nullptr);
  window.paints.missed = true;
  return true;
}

void RepaintMissed(const Win32Window& topLevel) {
  if (!topLevel.topLevel || Unseen(topLevel.handle)) return;
  const LPARAM connection = reinterpret_cast<LPARAM>(topLevel.connection);
  RepaintIfMissed(topLevel.handle, connection);
  EnumChildWindows(topLevel.handle, RepaintIfMissed, connection);
}

}  // namespace plat::win32
