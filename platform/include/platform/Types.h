// Value types shared by the class library, the window-system seam and its backends:
// handles, colours, rectangles, window styles and the pixel-format and palette records.
#pragma once

#include <cstdint>

#include "platform/Export.h"

namespace plat {

// Opaque window-system handles: of a window, a device context, an OpenGL rendering context,
// a palette. 0 means "none"; each backend chooses what the bits mean.
// @{
using HWND = std::uintptr_t;
using HDC = std::uintptr_t;
using HGLRC = std::uintptr_t;
using HPALETTE = std::uintptr_t;
// @}
// A timer of the message loop; 0 means "none".
using TimerId = std::uintptr_t;

// A colour laid out 0x00BBGGRR. Values with the top byte 0x80 name system colours.
enum TColor : std::uint32_t {
  clBlack = 0x000000,
  clMaroon = 0x000080,
  clGreen = 0x008000,
  clNavy = 0x800000,
  clGray = 0x808080,
  clSilver = 0xC0C0C0,
  clRed = 0x0000FF,
  clLime = 0x00FF00,
  clYellow = 0x00FFFF,
  clBlue = 0xFF0000,
  clFuchsia = 0xFF00FF,
  clAqua = 0xFFFF00,
  clWhite = 0xFFFFFF,
  clWindow = 0x80000005,
  clWindowText = 0x80000008,
  clBtnFace = 0x8000000F,
};

// The colour of the given red, green and blue bytes, laid out as the Win32 RGB macro lays
// it (and, like the style names below, shadowed by that macro where <windows.h> comes first).
constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<TColor>(std::uint32_t{red} | std::uint32_t{green} << 8U | std::uint32_t{blue} << 16U);
}

// The RGB value that the platform paints for a colour: system colours are looked up.
OGLSCENE_API TColor ColorToRGB(TColor color);

// A rectangle in pixels, from its left and top edges up to, not including, its right and
// bottom ones.
struct OGLSCENE_API TRect {
  // The edges.
  // @{
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  // @}
  // Equal when every edge is.
  friend bool operator==(const TRect&, const TRect&) = default;
};

// Window styles, with the bit values that Win32 gives them, so that every backend stores and
// reports the same words.
// @{
inline constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
// WS_MAXIMIZEBOX's bit, which on a child window means that Tab stops there.
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// @}

// Window-class styles, with Win32's values: the whole window redrawn when its height or
// width changes, double clicks, a device context of the window's own.
// @{
inline constexpr std::uint32_t CS_VREDRAW = 0x0001;
inline constexpr std::uint32_t CS_HREDRAW = 0x0002;
inline constexpr std::uint32_t CS_DBLCLKS = 0x0008;
inline constexpr std::uint32_t CS_OWNDC = 0x0020;
// @}

// The index of the style and of the extended style in GetWindowLongA and SetWindowLongA.
// @{
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
// @}

// Pixel-format descriptor flags (dwFlags), pixel types (iPixelType) and the layer type
// (iLayerType).
// @{
inline constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x00000001;
inline constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x00000004;
inline constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x00000020;
inline constexpr std::uint32_t PFD_NEED_PALETTE = 0x00000080;
inline constexpr std::uint8_t PFD_TYPE_RGBA = 0;
inline constexpr std::uint8_t PFD_TYPE_COLORINDEX = 1;
inline constexpr std::uint8_t PFD_MAIN_PLANE = 0;
// @}

// The 40-byte pixel-format record, field for field.
struct OGLSCENE_API PixelFormatDescriptor {
  // The record's size in bytes and its version, 1.
  // @{
  std::uint16_t nSize = 0;
  std::uint16_t nVersion = 0;
  // The PFD_ flags.
  std::uint32_t dwFlags = 0;
  // PFD_TYPE_RGBA or PFD_TYPE_COLORINDEX.
  std::uint8_t iPixelType = 0;
  // The bits of a colour, alpha not counted.
  std::uint8_t cColorBits = 0;
  // @}
  // The bits of each channel and the place of its lowest bit in a pixel.
  // @{
  std::uint8_t cRedBits = 0;
  std::uint8_t cRedShift = 0;
  std::uint8_t cGreenBits = 0;
  std::uint8_t cGreenShift = 0;
  std::uint8_t cBlueBits = 0;
  std::uint8_t cBlueShift = 0;
  std::uint8_t cAlphaBits = 0;
  std::uint8_t cAlphaShift = 0;
  // @}
  // The bits of the accumulation buffer, in all and for each channel.
  // @{
  std::uint8_t cAccumBits = 0;
  std::uint8_t cAccumRedBits = 0;
  std::uint8_t cAccumGreenBits = 0;
  std::uint8_t cAccumBlueBits = 0;
  std::uint8_t cAccumAlphaBits = 0;
  // @}
  // The bits of the depth and stencil buffers, and the number of auxiliary buffers.
  // @{
  std::uint8_t cDepthBits = 0;
  std::uint8_t cStencilBits = 0;
  std::uint8_t cAuxBuffers = 0;
  // @}
  // The layer type, PFD_MAIN_PLANE, and the fields of overlay and underlay planes, which the
  // components do not read.
  // @{
  std::uint8_t iLayerType = 0;
  std::uint8_t bReserved = 0;
  std::uint32_t dwLayerMask = 0;
  std::uint32_t dwVisibleMask = 0;
  std::uint32_t dwDamageMask = 0;
  // @}
  // Equal when every field is.
  friend bool operator==(const PixelFormatDescriptor&, const PixelFormatDescriptor&) = default;
};
static_assert(sizeof(PixelFormatDescriptor) == 40);

// One colour of a logical palette.
struct OGLSCENE_API PaletteEntry {
  // The red, green and blue bytes, and the entry's flags (0 for a plain colour).
  // @{
  std::uint8_t peRed = 0;
  std::uint8_t peGreen = 0;
  std::uint8_t peBlue = 0;
  std::uint8_t peFlags = 0;
  // @}
  // Equal when every field is.
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// A logical palette block for 256 entries: a 4-byte header and 256 four-byte entries.
struct OGLSCENE_API LogPalette {
  // The header: the version (0x300) and how many of the entries are used.
  // @{
  std::uint16_t palVersion = 0;
  std::uint16_t palNumEntries = 0;
  // @}
  // The entries, of which the first palNumEntries count.
  PaletteEntry palPalEntry[256];
};
static_assert(sizeof(LogPalette) == 1028);

// --- Layout and the top-level window.

// The x of a top-level window's bounds that lets the window system choose its place.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000U);

// Extended styles of top-level windows, with Win32's values: a dialog's frame, a tool
// window's small caption.
// @{
inline constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;
// @}

// How a top-level window is shown, as the class library names it.
enum TWindowState : unsigned char { wsNormal, wsMinimized, wsMaximized };

// A place and a size, for bounds that may lie anywhere in the int range (a TRect's right
// edge could overflow there).
struct OGLSCENE_API TBounds {
  // The top-left corner and the size.
  // @{
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  // @}
  // Equal when every field is.
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

// A width and a height in pixels.
struct OGLSCENE_API TSize {
  // The width and the height.
  // @{
  int cx = 0;
  int cy = 0;
  // @}
  // Equal when both are.
  friend bool operator==(const TSize&, const TSize&) = default;
};

// --- Pixel formats and contexts chosen by attribute lists (WGL_ARB_pixel_format,
// WGL_ARB_create_context and their companions), with the values that Win32 gives them.

// An OpenGL entry point as the window system hands it out; cast to the function's type.
using GLProc = void (*)();

// The names of pixel-format attributes, and the values that some of them take: the number
// of formats, drawing to a window, the acceleration (none or full), OpenGL, double
// buffering, the pixel type (RGBA), the bits of colour and of each channel, of depth and
// stencil, the multisample buffers and samples, an sRGB-capable buffer.
// @{
inline constexpr int WGL_NUMBER_PIXEL_FORMATS_ARB = 0x2000;
inline constexpr int WGL_DRAW_TO_WINDOW_ARB = 0x2001;
inline constexpr int WGL_ACCELERATION_ARB = 0x2003;
inline constexpr int WGL_SUPPORT_OPENGL_ARB = 0x2010;
inline constexpr int WGL_DOUBLE_BUFFER_ARB = 0x2011;
inline constexpr int WGL_PIXEL_TYPE_ARB = 0x2013;
inline constexpr int WGL_COLOR_BITS_ARB = 0x2014;
inline constexpr int WGL_RED_BITS_ARB = 0x2015;
inline constexpr int WGL_GREEN_BITS_ARB = 0x2017;
inline constexpr int WGL_BLUE_BITS_ARB = 0x2019;
inline constexpr int WGL_ALPHA_BITS_ARB = 0x201B;
inline constexpr int WGL_DEPTH_BITS_ARB = 0x2022;
inline constexpr int WGL_STENCIL_BITS_ARB = 0x2023;
inline constexpr int WGL_NO_ACCELERATION_ARB = 0x2025;
inline constexpr int WGL_FULL_ACCELERATION_ARB = 0x2027;
inline constexpr int WGL_TYPE_RGBA_ARB = 0x202B;
inline constexpr int WGL_SAMPLE_BUFFERS_ARB = 0x2041;
inline constexpr int WGL_SAMPLES_ARB = 0x2042;
inline constexpr int WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB = 0x20A9;
// @}

// The names of context attributes (the version, the flags, the profile) and the bits that
// the flags and the profile take: debug, forward-compatible; core, compatibility.
// @{
inline constexpr int WGL_CONTEXT_MAJOR_VERSION_ARB = 0x2091;
inline constexpr int WGL_CONTEXT_MINOR_VERSION_ARB = 0x2092;
inline constexpr int WGL_CONTEXT_FLAGS_ARB = 0x2094;
inline constexpr int WGL_CONTEXT_PROFILE_MASK_ARB = 0x9126;
inline constexpr int WGL_CONTEXT_DEBUG_BIT_ARB = 0x0001;
inline constexpr int WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB = 0x0002;
inline constexpr int WGL_CONTEXT_CORE_PROFILE_BIT_ARB = 0x0001;
inline constexpr int WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB = 0x0002;
// @}

}  // namespace plat
