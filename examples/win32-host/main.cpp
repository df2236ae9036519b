// The Win32 host example: a plain Win32 window whose client area holds the orbit example's
// form (a view, a camera and its controller) beside a native BUTTON that steps the view's
// background. The host's own GetMessage loop drives ours: our windows and timers live on its
// thread, so it dispatches their messages as it does its own.
#include <algorithm>
#include <iterator>

#include "OGLView.h"
#include "OrbitForm.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
// After the platform headers: <windows.h> makes the style names macros (with the same values).
#include <windows.h>

namespace {

constexpr wchar_t kHostClass[] = L"OGLSceneWin32Host";
constexpr int kPanelWidth = 160;
constexpr int kBackgroundButton = 1;
// What the Background button steps through, from the orbit form's own. (The parentheses keep
// <windows.h>'s RGB macro off our RGB.)
constexpr plat::TColor kBackgrounds[] = {(plat::RGB)(24, 24, 40), (plat::RGB)(40, 96, 40), (plat::RGB)(112, 32, 32)};

TOrbitForm* scene = nullptr;
HWND button = nullptr;
unsigned backgroundIndex = 0;

// A Win32 host sizes its children in its WM_SIZE; our form's window is one of them, and the
// form takes the host's move of it as the window system's.
void LayOut(int width, int height) {
  if (scene != nullptr && scene->HandleAllocated()) {
    MoveWindow(reinterpret_cast<HWND>(scene->WindowHandle()), 0, 0, std::max(width - kPanelWidth, 0), height, TRUE);
  }
  MoveWindow(button, width - kPanelWidth + 8, 8, kPanelWidth - 16, 32, TRUE);
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      LayOut(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) != kBackgroundButton) break;
      // What the handler raises goes to the error report, not through Win32's frames.
      plat::CallHandler([] {
        backgroundIndex = (backgroundIndex + 1) % std::size(kBackgrounds);
        scene->View()->SetBackgroundColor(kBackgrounds[backgroundIndex]);
      });
      return 0;
    default:
      break;
  }
  // WM_CLOSE's default destroys the window, and ours in it: the form ends, as the main form,
  // the application, which posts the WM_QUIT that ends the loop below.
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND HostWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW hostClass{};
  hostClass.lpfnWndProc = HostProc;
  hostClass.hInstance = instance;
  hostClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  hostClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  hostClass.lpszClassName = kHostClass;
  RegisterClassW(&hostClass);
  const HWND host = CreateWindowExW(0, kHostClass, L"OGLScene in Win32", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                    CW_USEDEFAULT, CW_USEDEFAULT, 640, 400, nullptr, nullptr, instance, nullptr);
  button = CreateWindowExW(0, L"BUTTON", L"Background", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, host,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBackgroundButton)), instance, nullptr);
  return host;
}

void RunInsideWin32() {
  plat::Application->CreateForm(scene);
  const HWND host = HostWindow();
  if (host == nullptr) throw plat::Exception("win32-host: cannot create the host window");
  scene->SetParentWindow(reinterpret_cast<plat::HWND>(host));
  RECT client{};
  GetClientRect(host, &client);
  LayOut(client.right, client.bottom);
  scene->SetBounds(0, 0, std::max<int>(client.right - kPanelWidth, 0), client.bottom);
  scene->Show();
  ShowWindow(host, SW_SHOW);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int main() { return plat::RunApplication(&RunInsideWin32); }
