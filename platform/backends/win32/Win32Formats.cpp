// The Win32 backend's pixel formats and contexts by attribute lists: the WGL_ARB and
// WGL_EXT extensions of the system's OpenGL driver, reached the way WGL allows, through a
// hidden window with a plain pixel format and a context made current for the moment it
// takes to ask for their entry points.
#include <string>

#include "Win32Backend.h"

namespace plat::win32 {
namespace {

constexpr char kDummyClass[] = "OGLSceneWglProbe";
// WGL_ARB_create_context's own error codes.
constexpr DWORD kInvalidVersion = 0x2095;
constexpr DWORD kInvalidProfile = 0x2096;

// The pointer's own type is deduced and used for the cast, so its declaration must match the entry
// point's signature. A context must be current during the call.
template <class Function>
void Resolve(Function& function, const char* name) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(::wglGetProcAddress(name)));
}

bool HasName(const std::string& names, const std::string& name) {
  // The added spaces make only whole names match: "WGL_ARB_pixel_format" is not found in a list
  // that has just "WGL_ARB_pixel_format_float". The first and last names match too, and an empty
  // list matches none.
  return (" " + names + " ").find(" " + name + " ") != std::string::npos;
}

}  // namespace

std::string Win32Backend::WglErrorText(DWORD error) {
  // These two numbers also stand in the system's error table with unrelated meanings, so they are
  // tested before SystemErrorText is asked.
  if (error == kInvalidVersion) return "the driver has no context of that version";
  if (error == kInvalidProfile) return "the driver has no context of that profile";
  // Wine's drivers refuse some requests without an error code.
  return error == 0 ? std::string("the driver refused it without an error code") : SystemErrorText(error);
}

// A memory device context has no window, and another program's window has no record; both give
// false.
bool Win32Backend::OwnDC(HDC dc) { return dc != 0 && Record(::WindowFromDC(ToWin32<::HDC>(dc))) != nullptr; }

const Win32Backend::WglExtensions& Win32Backend::Wgl() {
  if (wgl_.loaded) return wgl_;
  // Set before the probe, so that it runs once even if it fails. The pointers then stay null,
  // which the callers take as "extension absent".
  wgl_.loaded = true;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance_;
  windowClass.lpszClassName = kDummyClass;
  RegisterClassExA(&windowClass);
  ::HWND window = CreateWindowExA(0, kDummyClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance_, nullptr);
  if (window == nullptr) return wgl_;
  ::HDC dc = ::GetDC(window);
  // The probe's context is created and deleted inside this call, while its window and device
  // context still exist.
  LoadWglExtensions(dc);
  ::ReleaseDC(window, dc);
  // The window goes before its class, which cannot be unregistered while it is in use.
  DestroyWindow(window);
  UnregisterClassA(kDummyClass, instance_);
  return wgl_;
}

// The probe's context is current only here; whatever was current before is again after.
void Win32Backend::LoadWglExtensions(::HDC dc) {
  PIXELFORMATDESCRIPTOR plain{};
  plain.nSize = sizeof plain;
  plain.nVersion = 1;
  plain.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  plain.iPixelType = PFD_TYPE_RGBA;
  plain.cColorBits = 24;
  // A window's pixel format can be set only once, so probing on a program's window would fix its
  // format too early; hence the separate window. The format must be set before wglCreateContext.
  // If none is found, ChoosePixelFormat gives 0 and SetPixelFormat fails.
  if (::SetPixelFormat(dc, ::ChoosePixelFormat(dc, &plain), &plain) == FALSE) return;
  ::HGLRC probe = ::wglCreateContext(dc);
  if (probe == nullptr) return;
  ::HDC previousDC = ::wglGetCurrentDC();
  ::HGLRC previous = ::wglGetCurrentContext();
  if (::wglMakeCurrent(dc, probe) != FALSE) {
    const char*(WINAPI * extensions)(::HDC) = nullptr;
    Resolve(extensions, "wglGetExtensionsStringARB");
    // The list is copied into our own string, and a null answer leaves it empty, so that no
    // extension below counts as present.
    if (extensions != nullptr && extensions(dc) != nullptr) wgl_.names = extensions(dc);
    // The list decides, not the address: a driver may return an address for a function that it
    // doesn't support.
    if (HasName(wgl_.names, "WGL_ARB_pixel_format")) {
      Resolve(wgl_.choosePixelFormat, "wglChoosePixelFormatARB");
      Resolve(wgl_.getPixelFormatAttribiv, "wglGetPixelFormatAttribivARB");
    }
    if (HasName(wgl_.names, "WGL_ARB_create_context")) Resolve(wgl_.createContextAttribs, "wglCreateContextAttribsARB");
    if (HasName(wgl_.names, "WGL_EXT_swap_control")) {
      Resolve(wgl_.swapInterval, "wglSwapIntervalEXT");
      Resolve(wgl_.getSwapInterval, "wglGetSwapIntervalEXT");
    }
  }
  ::wglMakeCurrent(previousDC, previous);
  ::wglDeleteContext(probe);
}

std::string Win32Backend::wglGetExtensionsStringARB(HDC dc) { return OwnDC(dc) ? Wgl().names : std::string(); }

bool Win32Backend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  // Set first, so that every failing path reports no formats.
  count = 0;
  // The ownership test comes first, so a foreign device context never starts the probe. Wgl()
  // fills wgl_, which is then used directly.
  if (!OwnDC(dc) || Wgl().choosePixelFormat == nullptr) return false;
  UINT found = 0;
  // A list of only the terminating 0 asks for no particular attributes.
  const int none[] = {0};
  if (wgl_.choosePixelFormat(ToWin32<::HDC>(dc), attributes != nullptr ? attributes : none, nullptr,
                             static_cast<UINT>(formats.size()), formats.data(), &found) == FALSE) {
    return Failed(false);
  }
  // The driver counts all matches, even those that didn't fit: 50 matches for 16 places give 16.
  count = found < formats.size() ? found : static_cast<unsigned>(formats.size());
  return true;
}

bool Win32Backend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                std::span<int> values) {
  // The driver writes one value for each attribute, so `values` must be at least as long.
  if (!OwnDC(dc) || Wgl().getPixelFormatAttribiv == nullptr || values.size() < attributes.size()) return false;
  // The 0 after the format is the main plane. This attribute list goes by its count and needs no
  // terminator.
  return wgl_.getPixelFormatAttribiv(ToWin32<::HDC>(dc), format, 0, static_cast<UINT>(attributes.size()),
                                     attributes.data(), values.data()) != FALSE ||
         Failed(false);
}

int Win32Backend::GetPixelFormat(HDC dc) { return OwnDC(dc) ? ::GetPixelFormat(ToWin32<::HDC>(dc)) : 0; }

HGLRC Win32Backend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  if (!OwnDC(dc)) return 0;
  // Only this missing extension and a refusal by the driver set lastError_; a foreign device
  // context gives 0 and leaves it unchanged.
  if (Wgl().createContextAttribs == nullptr) {
    lastError_ = "the driver has no WGL_ARB_create_context";
    return 0;
  }
  // Cleared for the same reason as in wglCreateContext. A share of 0 becomes null, which shares
  // with no context.
  SetLastError(0);
  ::HGLRC context = wgl_.createContextAttribs(ToWin32<::HDC>(dc), ToWin32<::HGLRC>(share), attributes);
  return context != nullptr ? FromWin32(context) : Failed(HGLRC{0});
}

bool Win32Backend::wglSwapIntervalEXT(int interval) {
  // The interval belongs to the window of the current context, so without one there is nothing to
  // set.
  if (::wglGetCurrentContext() == nullptr || Wgl().swapInterval == nullptr) return false;
  return wgl_.swapInterval(interval) != FALSE || Failed(false);
}

int Win32Backend::wglGetSwapIntervalEXT() {
  // 0 also stands for swaps that don't wait for the display, so a caller cannot tell that from a
  // missing extension.
  if (::wglGetCurrentContext() == nullptr || Wgl().getSwapInterval == nullptr) return 0;
  return wgl_.getSwapInterval();
}

// wglGetProcAddress gives small numbers instead of null on some drivers, and nothing for
// the functions of OpenGL 1.1, which opengl32.dll exports itself.
GLProc Win32Backend::wglGetProcAddress(const char* name) {
  if (::wglGetCurrentContext() == nullptr) return nullptr;
  const auto address = reinterpret_cast<std::intptr_t>(::wglGetProcAddress(name));
  // The values -1 to 3 fall through to the export lookup. The comparison is signed, yet a 32-bit
  // address in the upper half still passes, as it is below -1.
  if (address > 3 || address < -1) return reinterpret_cast<GLProc>(address);
  // A name that opengl32.dll doesn't export either gives null.
  return reinterpret_cast<GLProc>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("opengl32.dll"), name)));
}

HDC Win32Backend::wglGetCurrentDC() { return FromWin32(::wglGetCurrentDC()); }

}  // namespace plat::win32
