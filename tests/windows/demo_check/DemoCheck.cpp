// Checks the Windows build of the demo as a person would see it under Wine: the window
// "Form1" and its view at their stored places, the view's first frames judged as the X11
// tests judge them (in the back buffer, and on the screen where this Wine shows OpenGL in
// child windows), the first display counted from the first swaps, and a close that ends the
// program with status 0. With
// OGL_REQUIRE_GL_CHILD_ON_SCREEN=1 it fails where such frames do not show.
//
// Usage: demo_check <Windows path of ogldemo.exe>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CheckFiles.h"
#include "CheckLog.h"
#include "CubePicture.h"
#include "DemoProcess.h"
#include "FirstFrames.h"
#include "GLChildProbe.h"

namespace {

// Where the demo's description puts the window (outer bounds) and its view (client area).
constexpr RECT kFormBounds{239, 122, 239 + 435, 122 + 300};
constexpr RECT kViewBounds{8, 8, 8 + 297, 8 + 249};

std::string Describe(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld, %ld) %ldx%ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return text;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

HWND WaitForForm(const DemoProcess& demo, DWORD timeoutMs) {
  for (DWORD waited = 0; waited < timeoutMs && demo.Running(); waited += 100) {
    const HWND form = FindWindowA("TForm1", "Form1");
    if (form != nullptr && IsWindowVisible(form) != FALSE) return form;
    Sleep(100);
  }
  return nullptr;
}

void CheckGeometry(CheckLog& log, HWND form, HWND view) {
  RECT outer{};
  GetWindowRect(form, &outer);
  log.Check(SameRect(outer, kFormBounds),
            std::string("Form1 at ") + Describe(outer) + ", stored " + Describe(kFormBounds));
  RECT placed{};
  GetWindowRect(view, &placed);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&placed), 2);
  log.Check(SameRect(placed, kViewBounds), std::string("GL1 at ") + Describe(placed) +
                                               std::string(" in the client area, stored ") + Describe(kViewBounds));
  RECT client{};
  GetClientRect(view, &client);
  log.Check(client.right == 297 && client.bottom == 249, std::string("GL1's client area is ") + Describe(client));
}

// Where this Wine's winex11 has been made to show child windows' OpenGL frames, the probe
// must see them; elsewhere it decides whether the screen's copies of the frames are judged.
std::string ScreenSkipReason(CheckLog& log, const GLChildProbeResult& probe) {
  const char* required = std::getenv("OGL_REQUIRE_GL_CHILD_ON_SCREEN");
  if (required != nullptr && std::string(required) == "1") {
    log.Check(probe.shown, "OpenGL frames of a child window reach the screen, as this Wine's winex11 is fixed to do");
  }
  return probe.shown ? "" : "this window system does not show OpenGL frames of child windows";
}

// The frames the hook is to save, and where.
std::string PrepareCaptures() {
  std::string swaps;
  for (std::uint64_t swap = 1; swap <= kFirstDisplaySwaps; ++swap) swaps += std::to_string(swap) + ',';
  for (const demotest::ExpectedFrame& frame : demotest::kFirstFrames) swaps += std::to_string(frame.swap) + ',';
  const std::string folder = EmptyCaptureFolder();
  SetEnvironmentVariableA("OGL_CAPTURE_FRAMES", swaps.c_str());
  SetEnvironmentVariableA("OGL_CAPTURE_DIR", folder.c_str());
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_check <Windows path of ogldemo.exe>\n");
    return 2;
  }
  CheckLog log;
  const GLChildProbeResult probe = ProbeGLChildWindow();
  std::printf("OpenGL in a child window: %s\n", probe.detail.c_str());
  const std::string screenSkipReason = ScreenSkipReason(log, probe);
  const std::string captures = PrepareCaptures();

  DemoProcess demo(argv[1], BesideThisProgram("frame_hook.dll"));
  if (!log.Check(demo.Started(), std::string("the demo starts: ") + argv[1])) return log.Finish();
  const bool hooked =
      log.Check(demo.HookError().empty(),
                "the frame hook is loaded into the demo" + (demo.HookError().empty() ? "" : ": " + demo.HookError()));
  const HWND form = WaitForForm(demo, 60000);
  if (!log.Check(form != nullptr, "a visible window \"Form1\" of class TForm1 appears")) return log.Finish();
  const HWND view = FindWindowExA(form, nullptr, "TOGLView", nullptr);
  if (log.Check(view != nullptr, "Form1 has a child window of class TOGLView")) CheckGeometry(log, form, view);
  if (hooked) {
    CheckFirstFrames(log, demo, captures, screenSkipReason);
    CheckFirstDisplay(log, demo, captures);
  }
  PostMessageA(form, WM_CLOSE, 0, 0);
  const auto status = demo.WaitForExit(30000);
  log.Check(status.has_value(), "the demo ends within 30 s of WM_CLOSE");
  if (status) log.Check(*status == 0, std::string("exit status ") + std::to_string(*status));
  return log.Finish();
}
