// TOGLView's context format beyond the request it has always made: the pixel format chosen
// by attributes (samples, sRGB, alpha and stencil bits), the context by version, profile and
// flags, sharing; what was refused, named; and the fallback that FormatFallback allows, down
// the fallback order, reported as a refusal. A view whose settings are the defaults takes none
// of these steps.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FallbackOrder.h"
#include "OGLView.h"
#include "platform/Exceptions.h"
#include "platform/WindowSystem.h"

namespace ogl {
namespace {

bool HasExtension(const std::string& names, std::string_view name) {
  std::size_t at = 0;
  while ((at = names.find(name, at)) != std::string::npos) {
    const std::size_t end = at + name.size();
    if ((at == 0 || names[at - 1] == ' ') && (end == names.size() || names[end] == ' ')) return true;
    at = end;
  }
  return false;
}

// The attribute list of a request's pixel format; samples and sRGB are named only when asked
// for, so that a system without their extensions can still answer the rest. Empty when the
// system lacks an extension that the request needs.
std::vector<int> Attributes(const TOGLFormat& r, const std::string& extensions) {
  if (r.Samples > 0 && !HasExtension(extensions, "WGL_ARB_multisample")) return {};
  // Wine names the same attribute WGL_EXT_framebuffer_sRGB.
  if (r.SRGB && !HasExtension(extensions, "WGL_ARB_framebuffer_sRGB") &&
      !HasExtension(extensions, "WGL_EXT_framebuffer_sRGB")) {
    return {};
  }
  std::vector<int> list = {plat::WGL_DRAW_TO_WINDOW_ARB, 1,
                           plat::WGL_SUPPORT_OPENGL_ARB, 1,
                           plat::WGL_DOUBLE_BUFFER_ARB,  r.DoubleBuffered ? 1 : 0,
                           plat::WGL_PIXEL_TYPE_ARB,     plat::WGL_TYPE_RGBA_ARB,
                           plat::WGL_COLOR_BITS_ARB,     r.ColorBits,
                           plat::WGL_ALPHA_BITS_ARB,     r.AlphaBits,
                           plat::WGL_DEPTH_BITS_ARB,     r.DepthBits,
                           plat::WGL_STENCIL_BITS_ARB,   r.StencilBits};
  if (r.Samples > 0) list.insert(list.end(), {plat::WGL_SAMPLE_BUFFERS_ARB, 1, plat::WGL_SAMPLES_ARB, r.Samples});
  if (r.SRGB) list.insert(list.end(), {plat::WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB, 1});
  list.push_back(0);
  return list;
}

// The best format of the request; 0 when none meets it.
int ChooseFormat(plat::HDC dc, const TOGLFormat& request, const std::string& extensions) {
  const std::vector<int> attributes = Attributes(request, extensions);
  if (attributes.empty()) return 0;
  std::array<int, 1> formats{};
  unsigned count = 0;
  if (!plat::wglChoosePixelFormatARB(dc, attributes.data(), formats, count) || count == 0) return 0;
  return formats[0];
}

// How a refusal of a pixel format's part names it, by what was asked.
std::string PartRefusal(TFormatPart part, const TOGLFormat& asked) {
  switch (part) {
    case fpSamples:
      return "no pixel format with " + std::to_string(asked.Samples) + " samples";
    case fpSRGB:
      return "no sRGB-capable pixel format";
    case fpStencilBits:
      return "no pixel format with " + std::to_string(asked.StencilBits) + " stencil bits";
    case fpAlphaBits:
      return "no pixel format with " + std::to_string(asked.AlphaBits) + " alpha bits";
    case fpDepthBits:
      return "no pixel format with " + std::to_string(asked.DepthBits) + " depth bits";
    case fpVersion:  // a context's refusal names the version it got (MakeRequestedContext)
      break;
  }
  return {};
}

// The first part whose loss alone would let the request be met names the refusal.
std::string Refusal(plat::HDC dc, const TOGLFormat& request, const std::string& extensions) {
  for (const TFormatPart part : kFallbackOrder) {
    // The version comes after every part of the pixel format.
    if (part == fpVersion) break;
    TOGLFormat without = request;
    while (const std::optional<TOGLFormat> less = GiveUpStep(without, part)) {
      without = *less;
      if (ChooseFormat(dc, without, extensions) != 0) return PartRefusal(part, request);
    }
  }
  return "no pixel format with " + std::to_string(request.ColorBits) + " colour bits";
}

// Follows the fallback order through the pixel format's parts until a format meets the request;
// `givenUp` names the parts given up, as a refusal of each alone would.
int ChooseFallback(plat::HDC dc, const TOGLFormat& asked, const std::string& extensions, std::string& givenUp) {
  TOGLFormat request = asked;
  std::optional<TFormatPart> naming;
  while (const std::optional<TFallbackStep> step = NextFallback(request)) {
    // The version comes after every part of the pixel format.
    if (step->GivenUp == fpVersion) break;
    if (std::exchange(naming, step->GivenUp) != step->GivenUp) {
      givenUp += (givenUp.empty() ? "" : "; ") + PartRefusal(step->GivenUp, asked);
    }
    request = step->Request;
    if (const int format = ChooseFormat(dc, request, extensions)) return format;
  }
  return 0;
}

// "GL 4.6 core profile", "GL 2.1".
std::string DescribeContext(const TOGLFormat& request) {
  std::string text = "GL " + std::to_string(request.ContextMajor) + "." + std::to_string(request.ContextMinor);
  if (request.ContextMajor * 10 + request.ContextMinor >= 32) {
    text += request.ContextProfile == cpCore ? " core profile" : " compatibility profile";
  }
  return text;
}

std::vector<int> ContextAttributes(const TOGLFormat& request) {
  std::vector<int> list = {plat::WGL_CONTEXT_MAJOR_VERSION_ARB, request.ContextMajor,
                           plat::WGL_CONTEXT_MINOR_VERSION_ARB, request.ContextMinor};
  if (request.ContextMajor * 10 + request.ContextMinor >= 32) {
    list.insert(list.end(), {plat::WGL_CONTEXT_PROFILE_MASK_ARB,
                             request.ContextProfile == cpCore ? plat::WGL_CONTEXT_CORE_PROFILE_BIT_ARB
                                                              : plat::WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB});
  }
  if (request.DebugContext) list.insert(list.end(), {plat::WGL_CONTEXT_FLAGS_ARB, plat::WGL_CONTEXT_DEBUG_BIT_ARB});
  list.push_back(0);
  return list;
}

}  // namespace

// Field for field the default request's pixel format.
bool TOGLView::AsksForDefaultPixelFormat() const {
  const TOGLFormat& r = formatRequest_;
  const TOGLFormat& d = kDefaultFormatRequest;
  return r.ColorBits == d.ColorBits && r.AlphaBits == d.AlphaBits && r.DepthBits == d.DepthBits &&
         r.StencilBits == d.StencilBits && r.Samples == d.Samples && r.SRGB == d.SRGB &&
         r.DoubleBuffered == d.DoubleBuffered;
}

// The default request's context, not shared; the swap interval is set apart.
bool TOGLView::AsksForDefaultContext() const {
  const TOGLFormat& r = formatRequest_;
  const TOGLFormat& d = kDefaultFormatRequest;
  return r.ContextMajor == d.ContextMajor && r.ContextMinor == d.ContextMinor && r.ContextProfile == d.ContextProfile &&
         r.DebugContext == d.DebugContext && shareWith_ == nullptr;
}

void TOGLView::SetupRequestedPixelFormat(plat::HDC dc) {
  const std::string extensions = plat::wglGetExtensionsStringARB(dc);
  if (!HasExtension(extensions, "WGL_ARB_pixel_format")) {
    // No extensions at all: the system has no OpenGL here and may say why.
    const std::string reason = extensions.empty() ? plat::LastErrorText() : std::string();
    throw plat::Exception("the system cannot choose a pixel format by its attributes (no WGL_ARB_pixel_format)" +
                          (reason.empty() ? "" : ": " + reason));
  }
  int format = ChooseFormat(dc, formatRequest_, extensions);
  if (format == 0 && formatFallback_) {
    std::string givenUp;
    format = ChooseFallback(dc, formatRequest_, extensions, givenUp);
    if (format != 0) ReportRefusal(givenUp + " (FormatFallback took the nearest)");
  }
  if (format == 0) throw plat::Exception(Refusal(dc, formatRequest_, extensions));
  plat::PixelFormatDescriptor descriptor{};
  plat::DescribePixelFormat(dc, format, sizeof descriptor, &descriptor);
  if (!plat::SetPixelFormat(dc, format, &descriptor)) {
    throw plat::Exception("SetPixelFormat() failed: " + plat::LastErrorText());
  }
}

plat::HGLRC TOGLView::MakeRenderContext() {
  if (!AsksForDefaultContext()) return MakeRequestedContext(SharedContext());
  const plat::HGLRC context = plat::wglCreateContext(deviceContext_);
  if (context == 0) {
    const std::string reason = plat::LastErrorText();
    throw plat::Exception(reason.empty() ? "wglCreateContext() failed." : "wglCreateContext() failed: " + reason);
  }
  return context;
}

// The context of the view to share with, made first when it is not there yet.
plat::HGLRC TOGLView::SharedContext() {
  if (shareWith_ == nullptr) return 0;
  if (!shareWith_->HandleAllocated()) shareWith_->HandleNeeded();
  if (!shareWith_->HasRenderContext()) {
    throw plat::Exception("ShareWith " + shareWith_->Name() + " has no rendering context");
  }
  return shareWith_->RenderContext();
}

// Asked for exactly; where that is refused, the newest version of the profile that the
// system gives, down the fallback order's versions, names the refusal, or, with FormatFallback,
// is taken.
plat::HGLRC TOGLView::MakeRequestedContext(plat::HGLRC share) {
  const TOGLFormat& asked = formatRequest_;
  const std::string wanted = DescribeContext(asked);
  const std::string extensions = plat::wglGetExtensionsStringARB(deviceContext_);
  if (!HasExtension(extensions, "WGL_ARB_create_context") ||
      (asked.ContextProfile == cpCore && !HasExtension(extensions, "WGL_ARB_create_context_profile"))) {
    throw plat::Exception(wanted + " cannot be asked for (no WGL_ARB_create_context_profile)");
  }
  if (asked.ContextProfile == cpCore && asked.ContextMajor * 10 + asked.ContextMinor < 32) {
    throw plat::Exception("a core profile is GL 3.2 or later, not " + wanted);
  }
  if (const plat::HGLRC context =
          plat::wglCreateContextAttribsARB(deviceContext_, share, ContextAttributes(asked).data())) {
    return context;
  }
  const std::string reason = plat::LastErrorText();
  TOGLFormat lower = asked;
  while (const std::optional<TOGLFormat> older = GiveUpStep(lower, fpVersion)) {
    lower = *older;
    const plat::HGLRC context =
        plat::wglCreateContextAttribsARB(deviceContext_, share, ContextAttributes(lower).data());
    if (context == 0) continue;
    const std::string refusal =
        wanted + " not available: " + std::to_string(lower.ContextMajor) + "." + std::to_string(lower.ContextMinor);
    if (formatFallback_) {
      ReportRefusal(refusal + " (FormatFallback took it)");
      return context;
    }
    plat::wglDeleteContext(context);
    throw plat::Exception(refusal);
  }
  throw plat::Exception(wanted + " not available" + (reason.empty() ? "" : ": " + reason));
}

}  // namespace ogl
