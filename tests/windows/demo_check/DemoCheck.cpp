// Checks the Windows build of the demo as a person would see it under Wine: the window
// "Form1" and its view at their stored places, the view's first frames (green background,
// orange to yellow cube at the centre), and a close that ends the program with status 0.
//
// Usage: demo_check <Windows path of ogldemo.exe>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "CheckLog.h"
#include "DemoProcess.h"
#include "GLChildProbe.h"
#include "ScreenImage.h"

namespace {

// Where the demo's description puts the window (outer bounds) and its view (client area).
constexpr RECT kFormBounds{239, 122, 239 + 435, 122 + 300};
constexpr RECT kViewBounds{8, 8, 8 + 297, 8 + 249};

std::string Describe(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld, %ld) %ldx%ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return text;
}

std::string Describe(const Rgb& c) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", c.r, c.g, c.b);
  return text;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool IsBackground(const Rgb& c) { return c.r <= 16 && c.g >= 112 && c.g <= 144 && c.b <= 16; }

// The lit cube runs from plain orange (230, 153, 0) to yellow (255, 255, 0).
bool IsCube(const Rgb& c) { return c.r >= 200 && c.g >= 130 && c.b <= 60; }

HWND WaitForForm(const DemoProcess& demo, DWORD timeoutMs) {
  for (DWORD waited = 0; waited < timeoutMs && demo.Running(); waited += 100) {
    const HWND form = FindWindowA("TForm1", "Form1");
    if (form != nullptr && IsWindowVisible(form) != FALSE) return form;
    Sleep(100);
  }
  return nullptr;
}

// The view's area on the screen once a frame shows the cube at its centre, or after the
// timeout with whatever is there then.
std::optional<ScreenImage> WaitForFrame(HWND view, DWORD timeoutMs) {
  RECT area{};
  GetClientRect(view, &area);
  MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&area), 2);
  std::optional<ScreenImage> image;
  for (DWORD waited = 0; waited <= timeoutMs; waited += 50) {
    image = ScreenImage::Capture(area);
    if (image && IsCube(image->At(image->Width() / 2, image->Height() / 2))) break;
    Sleep(50);
  }
  return image;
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

void CheckFrame(CheckLog& log, HWND view) {
  const auto image = WaitForFrame(view, 10000);
  if (!log.Check(image.has_value(), "the view's area can be read from the screen")) return;
  const int w = image->Width();
  const int h = image->Height();
  for (const POINT corner : {POINT{6, 6}, POINT{w - 7, 6}, POINT{6, h - 7}, POINT{w - 7, h - 7}}) {
    const Rgb seen = image->At(corner.x, corner.y);
    log.Check(IsBackground(seen), std::string("background (0, 128, 0) at (") + std::to_string(corner.x) + ", " +
                                      std::to_string(corner.y) + "): " + Describe(seen));
  }
  int cube = 0;
  Rgb odd{};
  for (int y = h / 2 - 3; y <= h / 2 + 3; ++y) {
    for (int x = w / 2 - 3; x <= w / 2 + 3; ++x) {
      const Rgb seen = image->At(x, y);
      if (IsCube(seen)) {
        ++cube;
      } else {
        odd = seen;
      }
    }
  }
  log.Check(cube == 49, std::string("orange to yellow cube in the 7x7 pixels at the centre: ") + std::to_string(cube) +
                            " of 49" + (cube == 49 ? "" : std::string(", one of the others ") + Describe(odd)));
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

  DemoProcess demo(argv[1]);
  if (!log.Check(demo.Started(), std::string("the demo starts: ") + argv[1])) return log.Finish();
  const HWND form = WaitForForm(demo, 60000);
  if (!log.Check(form != nullptr, "a visible window \"Form1\" of class TForm1 appears")) return log.Finish();
  const HWND view = FindWindowExA(form, nullptr, "TOGLView", nullptr);
  if (log.Check(view != nullptr, "Form1 has a child window of class TOGLView")) {
    CheckGeometry(log, form, view);
    if (probe.shown) {
      CheckFrame(log, view);
    } else {
      log.Skip("the pixels of the first frames", "this window system does not show OpenGL frames of child windows");
    }
  }
  PostMessageA(form, WM_CLOSE, 0, 0);
  const auto status = demo.WaitForExit(30000);
  log.Check(status.has_value(), "the demo ends within 30 s of WM_CLOSE");
  if (status) log.Check(*status == 0, std::string("exit status ") + std::to_string(*status));
  return log.Finish();
}
