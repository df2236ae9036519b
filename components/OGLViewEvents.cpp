// TOGLView's context events, each with its context current outside a frame: the one after
// the context was made and the one before it goes, and the messages of a debug context.
#include <string_view>

#include "OGLView.h"
#include "platform/Application.h"

namespace ogl {

void TOGLView::DeliverDebugMessage(unsigned source, unsigned type, unsigned id, unsigned severity,
                                   std::string_view text) {
  if (onDebugMessage_.Assigned()) {
    // OpenGL's own code is on the stack: nothing may be raised through it.
    plat::CallHandler([&] { onDebugMessage_(this, source, type, id, severity, text); });
  }
}

void TOGLView::AnnounceContextCreated() {
  contextCreatedRan_ = onContextCreated_;
  if (!onContextCreated_.Assigned()) return;
  Activate(true);
  plat::CallHandler([this] { onContextCreated_(this); });
  Activate(false);
}

// A program binds its handlers where it likes, and a frame may already have made the context.
void TOGLView::AnnounceLateContextCreated() {
  if (onContextCreated_ != contextCreatedRan_) AnnounceContextCreated();
}

void TOGLView::AnnounceContextDestroying() {
  if (!onContextDestroying_.Assigned()) return;
  Activate(true);
  plat::CallHandler([this] { onContextDestroying_(this); });
  // DestroyRenderContext, which follows, releases the context.
}

}  // namespace ogl
