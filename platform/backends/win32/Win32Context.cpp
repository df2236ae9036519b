// Device contexts, pixel formats, palettes and WGL rendering contexts of the Win32 backend:
// the GDI and WGL calls themselves, with our records converted to theirs.
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

#include "Win32Backend.h"

namespace plat::win32 {
namespace {

// Our records are laid out field for field like Win32's, so they convert bit for bit.
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == sizeof(PixelFormatDescriptor));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, dwFlags) == offsetof(PixelFormatDescriptor, dwFlags));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, iPixelType) == offsetof(PixelFormatDescriptor, iPixelType));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, cDepthBits) == offsetof(PixelFormatDescriptor, cDepthBits));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, iLayerType) == offsetof(PixelFormatDescriptor, iLayerType));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, dwLayerMask) == offsetof(PixelFormatDescriptor, dwLayerMask));
static_assert(offsetof(PIXELFORMATDESCRIPTOR, dwDamageMask) == offsetof(PixelFormatDescriptor, dwDamageMask));
static_assert(sizeof(PALETTEENTRY) == sizeof(PaletteEntry));
static_assert(offsetof(LOGPALETTE, palPalEntry) == offsetof(LogPalette, palPalEntry));

constexpr std::size_t kMaxPaletteEntries = sizeof(LogPalette::palPalEntry) / sizeof(PaletteEntry);

}  // namespace

// Only our windows' device contexts: for 0 Win32 would give the screen's.
HDC Win32Backend::GetDC(HWND window) {
  if (Record(ToWin32<::HWND>(window)) == nullptr) return 0;
  return FromWin32(::GetDC(ToWin32<::HWND>(window)));
}

int Win32Backend::ReleaseDC(HWND window, HDC dc) { return ::ReleaseDC(ToWin32<::HWND>(window), ToWin32<::HDC>(dc)); }

int Win32Backend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  PIXELFORMATDESCRIPTOR described{};
  const unsigned bytes = size < sizeof described ? size : sizeof described;
  const int count =
      ::DescribePixelFormat(ToWin32<::HDC>(dc), format, bytes, descriptor != nullptr ? &described : nullptr);
  if (descriptor != nullptr && count != 0) *descriptor = std::bit_cast<PixelFormatDescriptor>(described);
  return count;
}

int Win32Backend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) {
  if (descriptor == nullptr) return 0;
  const auto wanted = std::bit_cast<PIXELFORMATDESCRIPTOR>(*descriptor);
  return ::ChoosePixelFormat(ToWin32<::HDC>(dc), &wanted);
}

bool Win32Backend::SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* descriptor) {
  PIXELFORMATDESCRIPTOR given{};
  if (descriptor != nullptr) given = std::bit_cast<PIXELFORMATDESCRIPTOR>(*descriptor);
  return ::SetPixelFormat(ToWin32<::HDC>(dc), format, descriptor != nullptr ? &given : nullptr) != FALSE ||
         Failed(false);
}

HPALETTE Win32Backend::CreatePalette(const LogPalette* palette) {
  if (palette == nullptr || palette->palNumEntries > kMaxPaletteEntries) return 0;
  // LOGPALETTE declares one entry and is allocated for as many as it holds.
  std::vector<std::byte> block(offsetof(LOGPALETTE, palPalEntry) + palette->palNumEntries * sizeof(PALETTEENTRY));
  std::memcpy(block.data(), palette, block.size());
  return FromWin32(::CreatePalette(reinterpret_cast<const LOGPALETTE*>(block.data())));
}

HPALETTE Win32Backend::SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) {
  return FromWin32(::SelectPalette(ToWin32<::HDC>(dc), ToWin32<::HPALETTE>(palette), forceBackground ? TRUE : FALSE));
}

unsigned Win32Backend::RealizePalette(HDC dc) { return ::RealizePalette(ToWin32<::HDC>(dc)); }

bool Win32Backend::DeleteObject(HPALETTE object) { return ::DeleteObject(ToWin32<::HPALETTE>(object)) != FALSE; }

HGLRC Win32Backend::wglCreateContext(HDC dc) {
  SetLastError(0);
  ::HGLRC context = ::wglCreateContext(ToWin32<::HDC>(dc));
  return context != nullptr ? FromWin32(context) : Failed(HGLRC{0});
}

bool Win32Backend::wglDeleteContext(HGLRC context) { return ::wglDeleteContext(ToWin32<::HGLRC>(context)) != FALSE; }

bool Win32Backend::wglMakeCurrent(HDC dc, HGLRC context) {
  return ::wglMakeCurrent(ToWin32<::HDC>(dc), ToWin32<::HGLRC>(context)) != FALSE;
}

HGLRC Win32Backend::wglGetCurrentContext() { return FromWin32(::wglGetCurrentContext()); }

}  // namespace plat::win32
