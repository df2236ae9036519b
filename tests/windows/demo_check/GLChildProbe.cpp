// A child window of its own with the view's pixel-format request, cleared to magenta: if
// the screen shows magenta there, frames drawn in child windows reach the screen.
#include "GLChildProbe.h"

#include <GL/gl.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "ScreenCapture.h"

namespace {

// Draws magenta with OpenGL in a child window and reads one pixel of the screen to learn whether
// such frames arrive there. ProbeGLChildWindow makes a parent and a child of one class, swaps a
// run of cleared frames while PumpMessages keeps both windows served, then samples the child's
// centre. It sets shown only when that pixel could be read; the other paths explain themselves in
// detail.
constexpr char kProbeClass[] = "OGLSceneGLChildProbe";

LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Nothing is erased, so that only the OpenGL frame can put colour into the child.
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcA(window, message, wParam, lParam);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) DispatchMessageA(&message);
}

std::string Describe(const demotest::Rgb& c) {
  char text[48];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", c.red, c.green, c.blue);
  return text;
}

}  // namespace

GLChildProbeResult ProbeGLChildWindow() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  // Each window gets a device context of its own, which keeps its settings between uses.
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = ProbeWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kProbeClass;
  RegisterClassA(&windowClass);

  // Away from where the demo's window will be.
  const HWND top = CreateWindowExA(0, kProbeClass, "GL child probe", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 720, 480,
                                   240, 200, nullptr, nullptr, instance, nullptr);
  const HWND child = CreateWindowExA(0, kProbeClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 160, 120, top,
                                     nullptr, instance, nullptr);
  GLChildProbeResult result;
  // Without a parent the WS_CHILD window cannot be created either, so one message serves both
  // failures.
  if (top == nullptr || child == nullptr) {
    result.detail = "could not create the probe's windows";
    return result;
  }
  ShowWindow(top, SW_SHOWNORMAL);
  const HDC dc = GetDC(child);
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = 24;
  wanted.cDepthBits = 32;
  // The pixel format must be set before wglCreateContext. If choosing or setting it fails, no
  // context comes back and the last branch below reports it.
  SetPixelFormat(dc, ChoosePixelFormat(dc, &wanted), &wanted);
  const HGLRC context = wglCreateContext(dc);
  if (context != nullptr && wglMakeCurrent(dc, context) != FALSE) {
    // Twenty frames with 10 ms pauses give the window system at least 200 ms to map the windows
    // and show a frame. Each one is cleared anew, since a swap leaves the back buffer's contents
    // undefined.
    for (int frame = 0; frame < 20; ++frame) {
      PumpMessages();
      glClearColor(1.0F, 0.0F, 1.0F, 1.0F);
      glClear(GL_COLOR_BUFFER_BIT);
      SwapBuffers(dc);
      Sleep(10);
    }
    PumpMessages();
    // Half of the child's 160 by 120, well away from its edges; the borderless child's client area
    // is its full size.
    POINT centre{80, 60};
    ClientToScreen(child, &centre);
    const auto image = CaptureScreen(RECT{centre.x, centre.y, centre.x + 1, centre.y + 1});
    if (image) {
      const demotest::Rgb seen = image->At(0, 0);
      // Leaves room for colour rounding on the screen: (231, 24, 231) still passes as magenta,
      // (230, 0, 255) does not.
      result.shown = seen.red > 230 && seen.green < 25 && seen.blue > 230;
      result.detail = std::string("cleared to (255, 0, 255), the screen shows ") + Describe(seen);
    } else {
      result.detail = "could not read the screen";
    }
    // The context is released from this thread before it is deleted and before its device context
    // goes back.
    wglMakeCurrent(nullptr, nullptr);
  } else {
    result.detail = "no OpenGL context for the probe's child window";
  }
  if (context != nullptr) wglDeleteContext(context);
  ReleaseDC(child, dc);
  // Takes the child with it. Both windows must be gone before their class can be unregistered.
  DestroyWindow(top);
  UnregisterClassA(kProbeClass, instance);
  return result;
}
