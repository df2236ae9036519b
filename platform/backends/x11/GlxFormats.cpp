// The GLX driver's pixel formats: the screen's GLX, asked for once; the window configs
// described, chosen (by descriptor and by attribute list) and read under the WGL names; and
// GLX's extensions under the WGL names that stand for them.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <string>
#include <vector>

#include "GlxDriver.h"
// GLX and Xlib as the backend calls them.
#include "X11Backend.h"
#include "X11ServerLoss.h"
#include "platform/Diagnostics.h"

namespace plat::x11 {
namespace {

struct Channel {
  std::uint8_t bits = 0;
  std::uint8_t shift = 0;
};

Channel ChannelOf(unsigned long mask) {
  if (mask == 0) return {};
  return Channel{static_cast<std::uint8_t>(std::popcount(mask)), static_cast<std::uint8_t>(std::countr_zero(mask))};
}

// The WGL attribute and the GLX attribute that stands for it, where one maps to the other.
struct AttributeName {
  int wgl;
  int glx;
};
constexpr AttributeName kAttributeNames[] = {
    {WGL_DOUBLE_BUFFER_ARB, GLX_DOUBLEBUFFER},
    {WGL_ALPHA_BITS_ARB, GLX_ALPHA_SIZE},
    {WGL_DEPTH_BITS_ARB, GLX_DEPTH_SIZE},
    {WGL_STENCIL_BITS_ARB, GLX_STENCIL_SIZE},
    {WGL_SAMPLE_BUFFERS_ARB, GLX_SAMPLE_BUFFERS},
    {WGL_SAMPLES_ARB, GLX_SAMPLES},
    {WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB, GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB},
};

int GLXName(int wgl) {
  for (const AttributeName& name : kAttributeNames) {
    if (name.wgl == wgl) return name.glx;
  }
  return 0;
}

// What every format of ours is: an RGBA config with a visual that can draw to a window.
std::vector<int> WindowConfigAttributes() {
  return {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT};
}

// The GLX request of a WGL attribute list; false for a name that has no GLX counterpart.
bool TranslateAttributes(const int* attributes, std::vector<int>& glx) {
  glx = WindowConfigAttributes();
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
    switch (a[0]) {
      case WGL_DRAW_TO_WINDOW_ARB:
      case WGL_SUPPORT_OPENGL_ARB:
      case WGL_ACCELERATION_ARB:
        break;
      case WGL_PIXEL_TYPE_ARB:
        if (a[1] != WGL_TYPE_RGBA_ARB) return false;
        break;
      case WGL_COLOR_BITS_ARB:
        // WGL counts the colour without alpha; GLX asks per channel.
        glx.insert(glx.end(), {GLX_RED_SIZE, a[1] / 3, GLX_GREEN_SIZE, a[1] / 3, GLX_BLUE_SIZE, a[1] / 3});
        break;
      default:
        if (GLXName(a[0]) == 0) return false;
        glx.insert(glx.end(), {GLXName(a[0]), a[1]});
    }
  }
  return true;
}

// Whether `name` is one of the space-separated words of `names`.
bool HasWord(std::string_view names, std::string_view name) {
  for (std::size_t at = names.find(name); at != std::string_view::npos; at = names.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || names[at - 1] == ' ') && (end == names.size() || names[end] == ' ')) return true;
  }
  return false;
}

// Why a server with GLX gave no config, when it is the process and not the display: with
// every file descriptor in use the GLX client cannot load its driver, and the display merely
// looks as if it had no OpenGL. Empty otherwise.
std::string DescriptorsUsedUp() {
  const int probe = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (probe >= 0) {
    close(probe);
    return {};
  }
  if (errno != EMFILE) return {};
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  return "every file descriptor is in use (the limit is " + std::to_string(limit.rlim_cur) +
         "), so the GLX client cannot load its driver";
}

}  // namespace

const GlxDriver::Screen& GlxDriver::GLX() {
  if (!glx_.loaded) LoadGLX();
  return glx_;
}

void GlxDriver::LoadGLX() {
  glx_.loaded = true;
  const std::string display = DisplayString(display_);
  // Xlib first: it reports a server that has gone through the I/O-error handler, and a
  // server without GLX is then never handed to Mesa's GLX client.
  int opcode = 0;
  int event = 0;
  int error = 0;
  if (XQueryExtension(display_, "GLX", &opcode, &event, &error) == False) {
    glx_.missing = "no OpenGL visual on display " + display + " (the server has no GLX extension)";
    return;
  }
  const ServerLossGuard guard(display_);
  int major = 0;
  int minor = 0;
  if (glXQueryVersion(display_, &major, &minor) == False || major * 10 + minor < 13) {
    glx_.missing = "no OpenGL visual on display " + display + " (GLX 1.3 or later is needed)";
    return;
  }
  glx_.configs.Load(display_, screen_);
  if (glx_.configs.Empty()) {
    glx_.missing = "no OpenGL visual on display " + display;
    // A display without OpenGL is no error; a process that cannot use the one there is.
    if (const std::string why = DescriptorsUsedUp(); !why.empty()) {
      glx_.missing = "no OpenGL on display " + display + ": " + why;
      WriteDiagnostic("x11: " + glx_.missing);
    }
  }
  if (const char* names = glXQueryExtensionsString(display_, screen_)) glx_.extensions = names;
  // Mesa names the swap controls of direct rendering among the client's extensions only,
  // until a context has been current.
  if (const char* client = glXGetClientString(display_, GLX_EXTENSIONS)) {
    for (const char* name : {"GLX_EXT_swap_control", "GLX_EXT_swap_control_tear", "GLX_MESA_swap_control"}) {
      if (!HasGLXExtension(name) && HasWord(client, name)) {
        glx_.extensions += std::string(" ") + name;
      }
    }
  }
  LoadGLXEntryPoints();
}

void GlxDriver::LoadGLXEntryPoints() {
  const auto proc = [](const char* name) { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); };
  if (HasGLXExtension("GLX_ARB_create_context")) {
    glx_.createContextAttribs = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(proc("glXCreateContextAttribsARB"));
  }
  if (HasGLXExtension("GLX_EXT_swap_control")) {
    glx_.swapIntervalEXT = reinterpret_cast<PFNGLXSWAPINTERVALEXTPROC>(proc("glXSwapIntervalEXT"));
  }
  if (HasGLXExtension("GLX_MESA_swap_control")) {
    glx_.swapIntervalMESA = reinterpret_cast<int (*)(unsigned)>(proc("glXSwapIntervalMESA"));
    glx_.getSwapIntervalMESA = reinterpret_cast<int (*)()>(proc("glXGetSwapIntervalMESA"));
  }
}

bool GlxDriver::HasGLXExtension(std::string_view name) { return HasWord(glx_.extensions, name); }

GLXFBConfig GlxDriver::Config(int format) { return GLX().configs.Config(format); }

int GlxDriver::ConfigAttribute(int format, int attribute) {
  GLX();
  return glx_.configs.Attribute(format, attribute);
}

// The best config of the request, as glXChooseFBConfig sorts them; 0 when none meets it.
int GlxDriver::ChooseConfig(const std::vector<int>& glxAttributes) {
  std::vector<int> request = glxAttributes;
  request.push_back(None);
  int count = 0;
  GLXFBConfig* found = glXChooseFBConfig(display_, screen_, request.data(), &count);
  const int format = count > 0 ? glx_.configs.FormatOf(found[0]) : 0;
  if (found != nullptr) XFree(found);
  return format;
}

int GlxDriver::DescribeFormat(const core::GLSurface* surface, int format, unsigned size,
                              PixelFormatDescriptor* descriptor) {
  if (surface == nullptr) return 0;
  const int count = GLX().configs.Count();
  if (descriptor == nullptr) return count;
  const GLXFBConfig config = Config(format);
  if (config == nullptr || size < sizeof(PixelFormatDescriptor)) return 0;
  XVisualInfo* visual = glXGetVisualFromFBConfig(display_, config);
  const Channel red = ChannelOf(visual != nullptr ? visual->red_mask : 0);
  const Channel green = ChannelOf(visual != nullptr ? visual->green_mask : 0);
  const Channel blue = ChannelOf(visual != nullptr ? visual->blue_mask : 0);
  if (visual != nullptr) XFree(visual);
  PixelFormatDescriptor d;
  d.nSize = sizeof(PixelFormatDescriptor);
  d.nVersion = 1;
  d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  if (ConfigAttribute(format, GLX_DOUBLEBUFFER) != 0) d.dwFlags |= PFD_DOUBLEBUFFER;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = static_cast<std::uint8_t>(red.bits + green.bits + blue.bits);
  d.cRedBits = red.bits;
  d.cRedShift = red.shift;
  d.cGreenBits = green.bits;
  d.cGreenShift = green.shift;
  d.cBlueBits = blue.bits;
  d.cBlueShift = blue.shift;
  d.cAlphaBits = static_cast<std::uint8_t>(ConfigAttribute(format, GLX_ALPHA_SIZE));
  d.cDepthBits = static_cast<std::uint8_t>(ConfigAttribute(format, GLX_DEPTH_SIZE));
  d.cStencilBits = static_cast<std::uint8_t>(ConfigAttribute(format, GLX_STENCIL_SIZE));
  d.iLayerType = PFD_MAIN_PLANE;
  *descriptor = d;
  return count;
}

// Asks as the view always has here: colour channels of a third of the colour bits, relaxed
// to any only when there are none; the depth asked for, else any depth buffer, else none.
int GlxDriver::ChooseFormat(const core::GLSurface* surface, const PixelFormatDescriptor* descriptor) {
  if (surface == nullptr || descriptor == nullptr) return 0;
  if (GLX().configs.Empty()) return Fail(glx_.missing, 0);
  const int doubleBuffer = (descriptor->dwFlags & PFD_DOUBLEBUFFER) != 0 ? True : False;
  for (const int channel : {std::max(descriptor->cColorBits / 3, 1), 1}) {
    for (const int depth : {static_cast<int>(descriptor->cDepthBits), 1, 0}) {
      std::vector<int> request = WindowConfigAttributes();
      request.insert(request.end(), {GLX_RED_SIZE, channel, GLX_GREEN_SIZE, channel, GLX_BLUE_SIZE, channel,
                                     GLX_ALPHA_SIZE, descriptor->cAlphaBits, GLX_DEPTH_SIZE, depth, GLX_STENCIL_SIZE,
                                     descriptor->cStencilBits, GLX_DOUBLEBUFFER, doubleBuffer});
      if (const int format = ChooseConfig(request)) return format;
    }
  }
  return Fail("no pixel format near the one asked for", 0);
}

bool GlxDriver::ChooseFormats(const core::GLSurface* surface, const int* attributes, std::span<int> formats,
                              unsigned& count) {
  count = 0;
  if (surface == nullptr) return false;
  if (GLX().configs.Empty()) return Fail(glx_.missing, false);
  std::vector<int> request;
  if (!TranslateAttributes(attributes, request)) return Fail("an attribute that GLX has no name for", false);
  request.push_back(None);
  int found = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display_, screen_, request.data(), &found);
  for (int i = 0; i < found && count < formats.size(); ++i) {
    if (const int format = glx_.configs.FormatOf(configs[i])) formats[count++] = format;
  }
  if (configs != nullptr) XFree(configs);
  return true;
}

bool GlxDriver::FormatAttributes(const core::GLSurface* surface, int format, std::span<const int> attributes,
                                 std::span<int> values) {
  if (surface == nullptr || values.size() < attributes.size()) return false;
  const GLXFBConfig config = Config(format);
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const int name = attributes[i];
    if (name == WGL_NUMBER_PIXEL_FORMATS_ARB) {
      values[i] = GLX().configs.Count();
    } else if (config == nullptr) {
      return false;
    } else if (name == WGL_DRAW_TO_WINDOW_ARB || name == WGL_SUPPORT_OPENGL_ARB) {
      values[i] = 1;
    } else if (name == WGL_PIXEL_TYPE_ARB) {
      values[i] = WGL_TYPE_RGBA_ARB;
    } else if (name == WGL_ACCELERATION_ARB) {
      values[i] = ConfigAttribute(format, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG ? WGL_NO_ACCELERATION_ARB
                                                                                : WGL_FULL_ACCELERATION_ARB;
    } else if (name == WGL_COLOR_BITS_ARB) {
      values[i] = ConfigAttribute(format, GLX_RED_SIZE) + ConfigAttribute(format, GLX_GREEN_SIZE) +
                  ConfigAttribute(format, GLX_BLUE_SIZE);
    } else if (GLXName(name) != 0) {
      values[i] = ConfigAttribute(format, GLXName(name));
    } else {
      return false;
    }
  }
  return true;
}

// GLX's extensions under the WGL names that stand for them.
std::string GlxDriver::Extensions(const core::GLSurface* surface) {
  if (surface == nullptr || GLX().configs.Empty()) return {};
  std::string names = "WGL_ARB_pixel_format";
  const auto add = [&](bool present, const char* name) {
    if (present) names += std::string(" ") + name;
  };
  add(HasGLXExtension("GLX_ARB_multisample"), "WGL_ARB_multisample");
  add(HasGLXExtension("GLX_ARB_framebuffer_sRGB") || HasGLXExtension("GLX_EXT_framebuffer_sRGB"),
      "WGL_ARB_framebuffer_sRGB");
  add(glx_.createContextAttribs != nullptr, "WGL_ARB_create_context");
  add(glx_.createContextAttribs != nullptr && HasGLXExtension("GLX_ARB_create_context_profile"),
      "WGL_ARB_create_context_profile");
  add(glx_.swapIntervalEXT != nullptr || glx_.swapIntervalMESA != nullptr, "WGL_EXT_swap_control");
  add(glx_.swapIntervalEXT != nullptr && HasGLXExtension("GLX_EXT_swap_control_tear"), "WGL_EXT_swap_control_tear");
  return names;
}

}  // namespace plat::x11
