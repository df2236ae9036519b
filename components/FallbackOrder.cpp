// The fallback order's steps: each part's next less demanding value, and the first part that
// still has one.
#include "FallbackOrder.h"

#include <array>

namespace ogl {
namespace {

// The versions that a context may have, newest first, as major * 10 + minor.
constexpr std::array<int, 17> kVersions = {46, 45, 44, 43, 42, 41, 40, 33, 32, 31, 30, 21, 20, 15, 14, 13, 12};
// The oldest version that has a core profile.
constexpr int kOldestCore = 32;

// The newest version older than the request's that its profile allows.
std::optional<TOGLFormat> OlderVersion(TOGLFormat request) {
  const int asked = request.ContextMajor * 10 + request.ContextMinor;
  const int oldest = request.ContextProfile == cpCore ? kOldestCore : 0;
  for (const int version : kVersions) {
    if (version >= asked) continue;
    if (version < oldest) break;
    request.ContextMajor = version / 10;
    request.ContextMinor = version % 10;
    return request;
  }
  return std::nullopt;
}

// `field` set to `less`, or nothing when that gives nothing up.
template <class T>
std::optional<TOGLFormat> WithLess(TOGLFormat request, T TOGLFormat::*field, T less) {
  if (request.*field == less) return std::nullopt;
  request.*field = less;
  return request;
}

}  // namespace

std::optional<TOGLFormat> GiveUpStep(const TOGLFormat& request, TFormatPart part) {
  switch (part) {
    case fpSamples:
      return WithLess(request, &TOGLFormat::Samples, request.Samples / 2 < 2 ? 0 : request.Samples / 2);
    case fpSRGB:
      return WithLess(request, &TOGLFormat::SRGB, false);
    case fpStencilBits:
      return WithLess(request, &TOGLFormat::StencilBits, 0);
    case fpAlphaBits:
      return WithLess(request, &TOGLFormat::AlphaBits, 0);
    case fpDepthBits:
      return WithLess(request, &TOGLFormat::DepthBits, request.DepthBits > 16 ? 16 : 0);
    case fpVersion:
      return OlderVersion(request);
  }
  return std::nullopt;
}

std::optional<TFallbackStep> NextFallback(const TOGLFormat& request) {
  for (const TFormatPart part : kFallbackOrder) {
    if (const std::optional<TOGLFormat> less = GiveUpStep(request, part)) return TFallbackStep{*less, part};
  }
  return std::nullopt;
}

}  // namespace ogl
