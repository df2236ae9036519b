// TOGLView's context format beyond the request it has always made: the pixel format chosen
// by attributes (samples, sRGB, alpha and stencil bits), the context by version, profile and
// flags, sharing, the swap interval when asked for; what was refused, named; and the
// fallback that FormatFallback allows, reported as a refusal. A view whose settings are the
// defaults takes none of these steps.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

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

// What a pixel format is asked to have.
struct PixelRequest {
  int colorBits;
  int alphaBits;
  int depthBits;
  int stencilBits;
  int samples;
  bool srgb;
  bool doubleBuffered;
};

// The attribute list of a request; samples and sRGB are named only when asked for, so that
// a system without their extensions can still answer the rest. Empty when the system lacks
// an extension that the request needs.
std::vector<int> Attributes(const PixelRequest& r, const std::string& extensions) {
  if (r.samples > 0 && !HasExtension(extensions, "WGL_ARB_multisample")) return {};
  // Wine names the same attribute WGL_EXT_framebuffer_sRGB.
  if (r.srgb && !HasExtension(extensions, "WGL_ARB_framebuffer_sRGB") &&
      !HasExtension(extensions, "WGL_EXT_framebuffer_sRGB")) {
    return {};
  }
  std::vector<int> list = {plat::WGL_DRAW_TO_WINDOW_ARB, 1,
                           plat::WGL_SUPPORT_OPENGL_ARB, 1,
                           plat::WGL_DOUBLE_BUFFER_ARB,  r.doubleBuffered ? 1 : 0,
                           plat::WGL_PIXEL_TYPE_ARB,     plat::WGL_TYPE_RGBA_ARB,
                           plat::WGL_COLOR_BITS_ARB,     r.colorBits,
                           plat::WGL_ALPHA_BITS_ARB,     r.alphaBits,
                           plat::WGL_DEPTH_BITS_ARB,     r.depthBits,
                           plat::WGL_STENCIL_BITS_ARB,   r.stencilBits};
  if (r.samples > 0) list.insert(list.end(), {plat::WGL_SAMPLE_BUFFERS_ARB, 1, plat::WGL_SAMPLES_ARB, r.samples});
  if (r.srgb) list.insert(list.end(), {plat::WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB, 1});
  list.push_back(0);
  return list;
}

// The best format of the request; 0 when none meets it.
int ChooseFormat(plat::HDC dc, const PixelRequest& request, const std::string& extensions) {
  const std::vector<int> attributes = Attributes(request, extensions);
  if (attributes.empty()) return 0;
  std::array<int, 1> formats{};
  unsigned count = 0;
  if (!plat::wglChoosePixelFormatARB(dc, attributes.data(), formats, count) || count == 0) return 0;
  return formats[0];
}

// The parts of a request that a system may not have, each with what asking for less means
// and how a refusal names it, in the order in which the fallback gives them up.
struct Part {
  bool (*relax)(PixelRequest&);  // false when there is nothing left to give up
  std::string (*name)(const PixelRequest&);
};
constexpr Part kParts[] = {
    {[](PixelRequest& r) { return std::exchange(r.samples, r.samples / 2 == 1 ? 0 : r.samples / 2) != 0; },
     [](const PixelRequest& r) { return "no pixel format with " + std::to_string(r.samples) + " samples"; }},
    {[](PixelRequest& r) { return std::exchange(r.srgb, false); },
     [](const PixelRequest&) { return std::string("no sRGB-capable pixel format"); }},
    {[](PixelRequest& r) { return std::exchange(r.stencilBits, 0) != 0; },
     [](const PixelRequest& r) { return "no pixel format with " + std::to_string(r.stencilBits) + " stencil bits"; }},
    {[](PixelRequest& r) { return std::exchange(r.alphaBits, 0) != 0; },
     [](const PixelRequest& r) { return "no pixel format with " + std::to_string(r.alphaBits) + " alpha bits"; }},
    {[](PixelRequest& r) { return std::exchange(r.depthBits, r.depthBits > 16 ? 16 : 0) != 0; },
     [](const PixelRequest& r) { return "no pixel format with " + std::to_string(r.depthBits) + " depth bits"; }},
};

// The first part whose loss alone would let the request be met names the refusal.
std::string Refusal(plat::HDC dc, const PixelRequest& request, const std::string& extensions) {
  for (const Part& part : kParts) {
    PixelRequest without = request;
    while (part.relax(without)) {
      if (ChooseFormat(dc, without, extensions) != 0) return part.name(request);
    }
  }
  return "no pixel format with " + std::to_string(request.colorBits) + " colour bits";
}

// Gives the request up part by part, each as far as it goes, until a format meets it;
// `givenUp` names the parts given up, as a refusal of each alone would.
int ChooseFallback(plat::HDC dc, const PixelRequest& asked, const std::string& extensions, std::string& givenUp) {
  PixelRequest request = asked;
  for (const Part& part : kParts) {
    bool relaxed = false;
    while (part.relax(request)) {
      if (!std::exchange(relaxed, true)) givenUp += (givenUp.empty() ? "" : "; ") + part.name(asked);
      if (const int format = ChooseFormat(dc, request, extensions)) return format;
    }
  }
  return 0;
}

// "GL 4.6 core profile", "GL 2.1".
std::string DescribeContext(int major, int minor, TContextProfile profile) {
  std::string text = "GL " + std::to_string(major) + "." + std::to_string(minor);
  if (major * 10 + minor >= 32) text += profile == cpCore ? " core profile" : " compatibility profile";
  return text;
}

// The versions that a context may have, newest first.
constexpr std::array<std::array<int, 2>, 17> kVersions = {{{4, 6},
                                                           {4, 5},
                                                           {4, 4},
                                                           {4, 3},
                                                           {4, 2},
                                                           {4, 1},
                                                           {4, 0},
                                                           {3, 3},
                                                           {3, 2},
                                                           {3, 1},
                                                           {3, 0},
                                                           {2, 1},
                                                           {2, 0},
                                                           {1, 5},
                                                           {1, 4},
                                                           {1, 3},
                                                           {1, 2}}};

std::vector<int> ContextAttributes(int major, int minor, TContextProfile profile, bool debug) {
  std::vector<int> list = {plat::WGL_CONTEXT_MAJOR_VERSION_ARB, major, plat::WGL_CONTEXT_MINOR_VERSION_ARB, minor};
  if (major * 10 + minor >= 32) {
    list.insert(list.end(), {plat::WGL_CONTEXT_PROFILE_MASK_ARB,
                             profile == cpCore ? plat::WGL_CONTEXT_CORE_PROFILE_BIT_ARB
                                               : plat::WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB});
  }
  if (debug) list.insert(list.end(), {plat::WGL_CONTEXT_FLAGS_ARB, plat::WGL_CONTEXT_DEBUG_BIT_ARB});
  list.push_back(0);
  return list;
}

}  // namespace

bool TOGLView::AsksForDefaultPixelFormat() const {
  return colorBits_ == 24 && alphaBits_ == 0 && depthBits_ == 32 && stencilBits_ == 0 && samples_ == 0 && !srgb_ &&
         doubleBuffered_;
}

bool TOGLView::AsksForDefaultContext() const {
  return contextMajor_ == 1 && contextMinor_ == 0 && contextProfile_ == cpCompatibility && !debugContext_ &&
         shareWith_ == nullptr;
}

void TOGLView::SetupRequestedPixelFormat(plat::HDC dc) {
  const std::string extensions = plat::wglGetExtensionsStringARB(dc);
  if (!HasExtension(extensions, "WGL_ARB_pixel_format")) {
    // No extensions at all: the system has no OpenGL here and may say why.
    const std::string reason = extensions.empty() ? plat::LastErrorText() : std::string();
    throw plat::Exception("the system cannot choose a pixel format by its attributes (no WGL_ARB_pixel_format)" +
                          (reason.empty() ? "" : ": " + reason));
  }
  const PixelRequest request{colorBits_, alphaBits_, depthBits_, stencilBits_, samples_, srgb_, doubleBuffered_};
  int format = ChooseFormat(dc, request, extensions);
  if (format == 0 && formatFallback_) {
    std::string givenUp;
    format = ChooseFallback(dc, request, extensions, givenUp);
    if (format != 0) ReportRefusal(givenUp + " (FormatFallback took the nearest)");
  }
  if (format == 0) throw plat::Exception(Refusal(dc, request, extensions));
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
// system gives names the refusal, or, with FormatFallback, is taken.
plat::HGLRC TOGLView::MakeRequestedContext(plat::HGLRC share) {
  const std::string wanted = DescribeContext(contextMajor_, contextMinor_, contextProfile_);
  const std::string extensions = plat::wglGetExtensionsStringARB(deviceContext_);
  if (!HasExtension(extensions, "WGL_ARB_create_context") ||
      (contextProfile_ == cpCore && !HasExtension(extensions, "WGL_ARB_create_context_profile"))) {
    throw plat::Exception(wanted + " cannot be asked for (no WGL_ARB_create_context_profile)");
  }
  if (contextProfile_ == cpCore && contextMajor_ * 10 + contextMinor_ < 32) {
    throw plat::Exception("a core profile is GL 3.2 or later, not " + wanted);
  }
  const std::vector<int> asked = ContextAttributes(contextMajor_, contextMinor_, contextProfile_, debugContext_);
  if (const plat::HGLRC context = plat::wglCreateContextAttribsARB(deviceContext_, share, asked.data())) return context;
  const std::string reason = plat::LastErrorText();
  for (const auto& [major, minor] : kVersions) {
    if (major * 10 + minor >= contextMajor_ * 10 + contextMinor_) continue;
    if (contextProfile_ == cpCore && major * 10 + minor < 32) break;
    const std::vector<int> lower = ContextAttributes(major, minor, contextProfile_, debugContext_);
    const plat::HGLRC context = plat::wglCreateContextAttribsARB(deviceContext_, share, lower.data());
    if (context == 0) continue;
    const std::string refusal = wanted + " not available: " + std::to_string(major) + "." + std::to_string(minor);
    if (formatFallback_) {
      ReportRefusal(refusal + " (FormatFallback took it)");
      return context;
    }
    plat::wglDeleteContext(context);
    throw plat::Exception(refusal);
  }
  throw plat::Exception(wanted + " not available" + (reason.empty() ? "" : ": " + reason));
}

// Only what differs from the system's own setting is asked for.
void TOGLView::SetUpContext() {
  if (swapInterval_ == kSwapIntervalNotAsked && !debugContext_) return;
  plat::wglMakeCurrent(deviceContext_, renderContext_);
  if (swapInterval_ != kSwapIntervalNotAsked) ApplySwapInterval();
  if (debugContext_) InstallDebugOutput();
  plat::wglMakeCurrent(0, 0);
}

// With FormatFallback a refused interval leaves the system's own, which ActualFormat reads.
void TOGLView::ApplySwapInterval() {
  if (plat::wglSwapIntervalEXT(swapInterval_)) return;
  const std::string refusal =
      "swap interval " + std::to_string(swapInterval_) + " not available: " + plat::LastErrorText();
  if (!formatFallback_) throw plat::Exception(refusal);
  ReportRefusal(refusal + " (FormatFallback kept the system's own)");
}

}  // namespace ogl
