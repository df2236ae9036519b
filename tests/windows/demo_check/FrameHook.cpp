// frame_hook.dll, loaded into the demo by the demo check before the demo's first
// instruction: it routes the demo's SwapBuffers through its import table and, for the swaps
// in OGL_CAPTURE_FRAMES, saves the back buffer just before the swap (frame-N.ppm, as the
// swap counter does on X11) and the view's area of the screen just after it (screen-N.ppm,
// what a person sees of that frame), in OGL_CAPTURE_DIR. The demo waits meanwhile, so the
// screen cannot move on to the next frame during the copy.
#include <windows.h>

#include <cstdint>
#include <string>

#include "FrameCapture.h"
#include "ImportSlot.h"
#include "ScreenCapture.h"

namespace {

using SwapBuffersFunction = BOOL(WINAPI*)(HDC);
SwapBuffersFunction realSwapBuffers = nullptr;

// The file appears under its name only once it is complete.
void SaveScreen(HDC dc, std::uint64_t swap, const std::string& directory) {
  const HWND window = WindowFromDC(dc);
  RECT area{};
  if (window == nullptr || GetClientRect(window, &area) == FALSE) return;
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
  const auto image = CaptureScreen(area);
  const std::string path = directory + "/screen-" + std::to_string(swap) + ".ppm";
  const std::string partial = path + ".part";
  if (image && demotest::WritePpm(partial, *image))
    MoveFileExA(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

BOOL WINAPI CountingSwapBuffers(HDC dc) {
  static const swapcounter::FrameCapture capture;
  static std::uint64_t swaps = 0;
  ++swaps;
  capture.BeforeSwap(swaps);
  const BOOL swapped = realSwapBuffers(dc);
  if (capture.Chosen(swaps)) SaveScreen(dc, swaps, capture.Directory());
  return swapped;
}

}  // namespace

// Refusing to load (FALSE) when the demo does not import SwapBuffers from gdi32 makes the
// check's LoadLibrary fail, and the check says so.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID /*reserved*/) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  void** slot = FindImportSlot(GetModuleHandleA(nullptr), "gdi32.dll", "SwapBuffers");
  if (slot == nullptr) return FALSE;
  realSwapBuffers = reinterpret_cast<SwapBuffersFunction>(*slot);
  return ReplaceImport(slot, reinterpret_cast<void*>(&CountingSwapBuffers)) != nullptr ? TRUE : FALSE;
}
