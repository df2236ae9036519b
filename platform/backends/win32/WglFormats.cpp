// The WGL driver's pixel formats: GDI's description, choice and setting of a device
// context's formats, and those by attribute list through the WGL_ARB extensions, whose entry
// points come from a hidden window with a plain pixel format and a context made current for
// the moment it takes to ask for them.
#include <bit>
#include <cstddef>
#include <string>

#include "WglDriver.h"
#include "Win32Text.h"

namespace plat::win32 {

namespace {

// Our pixel-format record is laid out field for field like Win32's, so it converts bit for bit.
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == sizeof(PixelFormatDescriptor));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, dwFlags) == offsetof(PixelFormatDescriptor, dwFlags));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, iPixelType) == offsetof(PixelFormatDescriptor, iPixelType));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cDepthBits) == offsetof(PixelFormatDescriptor, cDepthBits));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, iLayerType) == offsetof(PixelFormatDescriptor, iLayerType));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, dwLayerMask) == offsetof(PixelFormatDescriptor, dwLayerMask));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, dwDamageMask) == offsetof(PixelFormatDescriptor, dwDamageMask));

constexpr char kDummyClass[] = "OGLSceneWglProbe";
// WGL_ARB_create_context's own error codes.
constexpr DWORD kInvalidVersion = 0x2095;
constexpr DWORD kInvalidProfile = 0x2096;

template <class Function>
void Resolve(Function& function, const char* name) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(::wglGetProcAddress(name)));
}

bool HasName(const std::string& names, const std::string& name) {
  return (" " + names + " ").find(" " + name + " ") != std::string::npos;
}

}  // namespace

std::string WglDriver::WglErrorText(DWORD error) {
  if (error == kInvalidVersion) return "the driver has no context of that version";
  if (error == kInvalidProfile) return "the driver has no context of that profile";
  // Wine's drivers refuse some requests without an error code.
  return error == 0 ? std::string("the driver refused it without an error code") : SystemErrorText(error);
}

const WglDriver::WglExtensions& WglDriver::Wgl() {
  if (wgl_.loaded) return wgl_;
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
  LoadWglExtensions(dc);
  ::ReleaseDC(window, dc);
  DestroyWindow(window);
  UnregisterClassA(kDummyClass, instance_);
  return wgl_;
}

// The probe's context is current only here; whatever was current before is again after.
void WglDriver::LoadWglExtensions(::HDC dc) {
  PIXELFORMATDESCRIPTOR plain{};
  plain.nSize = sizeof plain;
  plain.nVersion = 1;
  plain.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  plain.iPixelType = PFD_TYPE_RGBA;
  plain.cColorBits = 24;
  if (::SetPixelFormat(dc, ::ChoosePixelFormat(dc, &plain), &plain) == FALSE) return;
  ::HGLRC probe = ::wglCreateContext(dc);
  if (probe == nullptr) return;
  ::HDC previousDC = ::wglGetCurrentDC();
  ::HGLRC previous = ::wglGetCurrentContext();
  if (::wglMakeCurrent(dc, probe) != FALSE) {
    const char*(WINAPI * extensions)(::HDC) = nullptr;
    Resolve(extensions, "wglGetExtensionsStringARB");
    if (extensions != nullptr && extensions(dc) != nullptr) wgl_.names = extensions(dc);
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

int WglDriver::Describe(::HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  PIXELFORMATDESCRIPTOR described{};
  const unsigned bytes = size < sizeof described ? size : sizeof described;
  const int count = ::DescribePixelFormat(dc, format, bytes, descriptor != nullptr ? &described : nullptr);
  if (descriptor != nullptr && count != 0) *descriptor = std::bit_cast<PixelFormatDescriptor>(described);
  return count;
}

int WglDriver::Choose(::HDC dc, const PixelFormatDescriptor& wanted) {
  const auto asked = std::bit_cast<PIXELFORMATDESCRIPTOR>(wanted);
  return ::ChoosePixelFormat(dc, &asked);
}

bool WglDriver::SetFormat(::HDC dc, int format, const PixelFormatDescriptor* descriptor) {
  PIXELFORMATDESCRIPTOR given{};
  if (descriptor != nullptr) given = std::bit_cast<PIXELFORMATDESCRIPTOR>(*descriptor);
  return ::SetPixelFormat(dc, format, descriptor != nullptr ? &given : nullptr) != FALSE || Failed(false);
}

std::string WglDriver::Extensions() { return Wgl().names; }

bool WglDriver::ChooseByAttributes(::HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  count = 0;
  if (Wgl().choosePixelFormat == nullptr) return false;
  UINT found = 0;
  const int none[] = {0};
  if (wgl_.choosePixelFormat(dc, attributes != nullptr ? attributes : none, nullptr, static_cast<UINT>(formats.size()),
                             formats.data(), &found) == FALSE) {
    return Failed(false);
  }
  count = found < formats.size() ? found : static_cast<unsigned>(formats.size());
  return true;
}

bool WglDriver::FormatAttributes(::HDC dc, int format, std::span<const int> attributes, std::span<int> values) {
  if (Wgl().getPixelFormatAttribiv == nullptr || values.size() < attributes.size()) return false;
  return wgl_.getPixelFormatAttribiv(dc, format, 0, static_cast<UINT>(attributes.size()), attributes.data(),
                                     values.data()) != FALSE ||
         Failed(false);
}

}  // namespace plat::win32
