// The order in which FormatFallback makes a refused request less demanding, one step at a time,
// as pure functions of the request, so that what the view tries next is known without a system.
#pragma once

#include <optional>

#include "OGLFormat.h"
#include "platform/Export.h"

namespace ogl {

// The parts of a request that the fallback gives up, in the order in which it gives them up:
// the pixel format's first, since the pixel format is set before the context is made, then the
// context's version. The swap interval and the debug output are given up apart, once the
// context exists (see TOGLView::FormatFallback).
enum TFormatPart : unsigned char { fpSamples, fpSRGB, fpStencilBits, fpAlphaBits, fpDepthBits, fpVersion };
// The parts in that order, to walk.
inline constexpr TFormatPart kFallbackOrder[] = {fpSamples, fpSRGB, fpStencilBits, fpAlphaBits, fpDepthBits, fpVersion};

// `request` with `part` one step less demanding: half the samples (fewer than 2 are none), no
// sRGB, no stencil bits, no alpha bits, 16 depth bits and then none, the next older version of
// 4.6 to 4.0, 3.3 to 3.0, 2.1, 2.0, 1.5 to 1.2 (a core profile no older than 3.2). Nothing when
// the part has nothing left to give.
[[nodiscard]] OGLSCENE_API std::optional<TOGLFormat> GiveUpStep(const TOGLFormat& request, TFormatPart part);

// One step of the fallback order.
struct OGLSCENE_API TFallbackStep {
  TOGLFormat Request;   // the request after the step
  TFormatPart GivenUp;  // the part it gave a step of
};

// The request after `request` in the fallback order: the first part, in TFormatPart's order,
// that still has something to give, one step less demanding. Nothing at the order's end.
[[nodiscard]] OGLSCENE_API std::optional<TFallbackStep> NextFallback(const TOGLFormat& request);

}  // namespace ogl
