// Device contexts, palettes and WGL rendering contexts of the Win32 backend: the GDI and WGL
// calls themselves, with our records converted to theirs; pixel formats and contexts are
// made by the WGL driver.
#include <cstddef>
#include <cstring>
#include <vector>

#include "Win32Backend.h"

namespace plat::win32 {
namespace {

// Our palette records are laid out field for field like Win32's, so they convert bit for bit.
static_assert(sizeof(PALETTEENTRY) == sizeof(PaletteEntry));
static_assert(offsetof(LOGPALETTE, palPalEntry) == offsetof(LogPalette, palPalEntry));

// The number of entries that our record has room for, which bounds the copy in CreatePalette.
constexpr std::size_t kMaxPaletteEntries = sizeof(LogPalette::palPalEntry) / sizeof(PaletteEntry);

}  // namespace

// Only our windows' device contexts: for 0 Win32 would give the screen's.
HDC Win32Backend::GetDC(HWND window) {
  if (Record(window) == nullptr) return 0;
  return FromWin32(::GetDC(ToWin32<::HWND>(window)));
}

int Win32Backend::ReleaseDC(HWND window, HDC dc) { return ::ReleaseDC(ToWin32<::HWND>(window), ToWin32<::HDC>(dc)); }

HPALETTE Win32Backend::CreatePalette(const LogPalette* palette) {
  // The limit keeps the copy below from reading past the end of our record's entries.
  if (palette == nullptr || palette->palNumEntries > kMaxPaletteEntries) return 0;
  // LOGPALETTE declares one entry and is allocated for as many as it holds.
  std::vector<std::byte> block(offsetof(LOGPALETTE, palPalEntry) + palette->palNumEntries * sizeof(PALETTEENTRY));
  // The block is the header and the used entries only: two entries take 4 + 2 * 4 = 12 bytes.
  std::memcpy(block.data(), palette, block.size());
  return FromWin32(::CreatePalette(reinterpret_cast<const LOGPALETTE*>(block.data())));
}

// The result is the palette that was selected before, which a caller needs to put it back.
HPALETTE Win32Backend::SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) {
  return FromWin32(::SelectPalette(ToWin32<::HDC>(dc), ToWin32<::HPALETTE>(palette), forceBackground ? TRUE : FALSE));
}

unsigned Win32Backend::RealizePalette(HDC dc) { return ::RealizePalette(ToWin32<::HDC>(dc)); }

// A palette should be deselected from its device context before it is deleted.
bool Win32Backend::DeleteObject(HPALETTE object) { return ::DeleteObject(ToWin32<::HPALETTE>(object)) != FALSE; }

bool Win32Backend::wglDeleteContext(HGLRC context) { return ::wglDeleteContext(ToWin32<::HGLRC>(context)) != FALSE; }

// A context of 0 becomes null, which leaves the thread without a current context. A failure here
// doesn't change lastError_.
bool Win32Backend::wglMakeCurrent(HDC dc, HGLRC context) {
  return ::wglMakeCurrent(ToWin32<::HDC>(dc), ToWin32<::HGLRC>(context)) != FALSE;
}

int Win32Backend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  return connection_.Wgl().Describe(ToWin32<::HDC>(dc), format, size, descriptor);
}

int Win32Backend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) {
  return descriptor == nullptr ? 0 : connection_.Wgl().Choose(ToWin32<::HDC>(dc), *descriptor);
}

bool Win32Backend::SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* descriptor) {
  return connection_.Wgl().SetFormat(ToWin32<::HDC>(dc), format, descriptor);
}

HGLRC Win32Backend::wglCreateContext(HDC dc) { return connection_.Wgl().CreateContext(ToWin32<::HDC>(dc)); }

HGLRC Win32Backend::wglGetCurrentContext() { return FromWin32(::wglGetCurrentContext()); }

}  // namespace plat::win32
