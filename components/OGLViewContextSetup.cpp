// TOGLView's new context set up as the request asks, with the context current before the first
// frame: the swap interval when one is asked for, and the debug output of a debug context.
#include <string>
#include <string_view>

#include "OGLView.h"
#include "platform/Exceptions.h"
#include "platform/OpenGL.h"
#include "platform/WindowSystem.h"

namespace ogl {
namespace {

// GL_KHR_debug, which the GL 1.1 headers do not name.
constexpr GLenum kDebugOutput = 0x92E0;
constexpr GLenum kDebugOutputSynchronous = 0x8242;

using DebugProc = void(APIENTRY*)(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                  const char* message, const void* user);
using DebugMessageCallbackProc = void(APIENTRY*)(DebugProc callback, const void* user);

// Called by OpenGL inside the call that caused the message (the output is synchronous).
void APIENTRY ReceiveDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                  const char* message, const void* user) {
  auto* view = static_cast<TOGLView*>(const_cast<void*>(user));
  const std::string_view text = length >= 0 ? std::string_view(message, static_cast<std::size_t>(length)) : message;
  view->DeliverDebugMessage(source, type, id, severity, text);
}

}  // namespace

// Only what differs from the system's own setting is asked for.
void TOGLView::SetUpContext() {
  if (!formatRequest_.SwapInterval && !formatRequest_.DebugContext) return;
  plat::wglMakeCurrent(deviceContext_, renderContext_);
  if (formatRequest_.SwapInterval) ApplySwapInterval();
  if (formatRequest_.DebugContext) InstallDebugOutput();
  plat::wglMakeCurrent(0, 0);
}

// With FormatFallback a refused interval leaves the system's own, which ActualFormat reads.
void TOGLView::ApplySwapInterval() {
  const int interval = *formatRequest_.SwapInterval;
  if (plat::wglSwapIntervalEXT(interval)) return;
  const std::string refusal = "swap interval " + std::to_string(interval) + " not available: " + plat::LastErrorText();
  if (!formatFallback_) throw plat::Exception(refusal);
  ReportRefusal(refusal + " (FormatFallback kept the system's own)");
}

void TOGLView::InstallDebugOutput() {
  const auto install = reinterpret_cast<DebugMessageCallbackProc>(plat::wglGetProcAddress("glDebugMessageCallback"));
  if (install == nullptr) {
    if (formatFallback_) return;
    throw plat::Exception("the debug context has no glDebugMessageCallback (GL_KHR_debug)");
  }
  glEnable(kDebugOutput);
  glEnable(kDebugOutputSynchronous);
  install(&ReceiveDebugMessage, this);
}

}  // namespace ogl
