// TOGLFormat: a view's rendering-context format as one value, both what the view asks for and
// what the system gave, with the profile it names and the request a view makes by default.
#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include "platform/ClassInfo.h"
#include "platform/Export.h"

namespace ogl {

// The OpenGL profile a view asks for. In a core profile the view's own frame issues no
// fixed-function call (see TOGLView::Render).
enum TContextProfile : unsigned char { cpCompatibility, cpCore };
// The identifiers of TContextProfile in a description.
// @{
inline constexpr std::string_view kContextProfileIdentifiers[] = {"cpCompatibility", "cpCore"};
inline constexpr plat::EnumType kContextProfileType{"TContextProfile", kContextProfileIdentifiers};
// @}

// The swap interval that asks for nothing: the system's own setting stays. Out of the range
// of intervals (the extensions take -N as adaptive with N), so that every interval can be
// asked for.
inline constexpr int kSwapIntervalNotAsked = std::numeric_limits<int>::min();

// A rendering context's format, field for field what the view's properties of the same names
// ask for (TOGLView holds its request as one) and what the system gave
// (TOGLView::ActualFormat).
struct OGLSCENE_API TOGLFormat {
  int ColorBits = 0;                                 // red, green and blue together
  int AlphaBits = 0;                                 // alpha bits
  int DepthBits = 0;                                 // depth bits
  int StencilBits = 0;                               // stencil bits
  int Samples = 0;                                   // 0 without multisampling
  bool SRGB = false;                                 // an sRGB-capable buffer
  bool DoubleBuffered = false;                       // a back buffer
  int ContextMajor = 0;                              // the version asked for, or the one the context reports
  int ContextMinor = 0;                              // the version asked for, or the one the context reports
  TContextProfile ContextProfile = cpCompatibility;  // the profile asked for, or the one the context reports
  bool DebugContext = false;                         // a debug context
  // 0 presents at once, 1 waits for the vertical blank, -1 adaptive. Asked for: nothing leaves
  // the system's own setting. Given: nothing where the system cannot say.
  std::optional<int> SwapInterval;

  // Field for field.
  friend bool operator==(const TOGLFormat&, const TOGLFormat&) = default;
};

// The request a view makes unless told otherwise: 24 colour and 32 depth bits, double-buffered,
// no multisampling, the system's default context (1.0 asks for no version) and the system's own
// swap interval.
inline constexpr TOGLFormat kDefaultFormatRequest{.ColorBits = 24,
                                                  .AlphaBits = 0,
                                                  .DepthBits = 32,
                                                  .StencilBits = 0,
                                                  .Samples = 0,
                                                  .SRGB = false,
                                                  .DoubleBuffered = true,
                                                  .ContextMajor = 1,
                                                  .ContextMinor = 0,
                                                  .ContextProfile = cpCompatibility,
                                                  .DebugContext = false,
                                                  .SwapInterval = std::nullopt};

}  // namespace ogl
