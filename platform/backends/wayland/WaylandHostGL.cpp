// The host's EGL binding kept across our GL work (WaylandHostGL.h).
#include "WaylandHostGL.h"

namespace plat::wayland {

HostGL::Scope::Scope(HostGL& host, Until until) : host_(host), until_(until) { host_.Enter(); }

HostGL::Scope::~Scope() { host_.Leave(until_); }

HostGL::Binding HostGL::ThreadBinding() {
  return Binding{.display = eglGetCurrentDisplay(),
                 .draw = eglGetCurrentSurface(EGL_DRAW),
                 .read = eglGetCurrentSurface(EGL_READ),
                 .context = eglGetCurrentContext(),
                 .api = eglQueryAPI()};
}

void HostGL::Enter() {
  if (!hosted_) return;
  // Read once: past the first scope the binding may be ours.
  if (depth_++ == 0 && !saved_) saved_ = ThreadBinding();
}

void HostGL::Leave(Until until) {
  if (!hosted_ || --depth_ > 0 || !saved_) return;
  if (until == Until::kProgramReleases && gl_.Current() != 0) return;
  GiveBack(*saved_);
  saved_.reset();
}

void HostGL::GiveBack(const Binding& host) {
  gl_.Bind(EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (host.context != EGL_NO_CONTEXT) eglMakeCurrent(host.display, host.draw, host.read, host.context);
  if (host.api != EGL_NONE) eglBindAPI(host.api);
}

}  // namespace plat::wayland
