// The GLib source of ApplicationSource.h.
#include "ApplicationSource.h"

#include "platform/Application.h"

namespace {

struct ApplicationSource {
  GSource source;  // first: GLib hands the source back as this
  gpointer descriptorTag;
  GMainLoop* loop;
};

ApplicationSource& Of(GSource* source) { return *reinterpret_cast<ApplicationSource*>(source); }

// Also sends our requests to the server before GLib sleeps.
gboolean Prepare(GSource* /*source*/, gint* timeout) {
  *timeout = plat::Application->MessageTimeout();
  return *timeout == 0 ? TRUE : FALSE;
}

gboolean Check(GSource* source) {
  const gpointer tag = Of(source).descriptorTag;
  const bool readable = tag != nullptr && (g_source_query_unix_fd(source, tag) & G_IO_IN) != 0;
  return readable || plat::Application->MessageTimeout() == 0 ? TRUE : FALSE;
}

// What a handler raises is reported inside ProcessMessages; nothing may unwind through GLib.
gboolean Dispatch(GSource* source, GSourceFunc /*callback*/, gpointer /*data*/) {
  try {
    plat::Application->ProcessMessages();
  } catch (...) {
    plat::Application->HandleException();
  }
  if (!plat::Application->Terminated()) return G_SOURCE_CONTINUE;
  g_main_loop_quit(Of(source).loop);
  return G_SOURCE_REMOVE;
}

GSourceFuncs kFunctions = {Prepare, Check, Dispatch, nullptr, nullptr, nullptr};

}  // namespace

guint AttachApplicationSource(GMainLoop* loop) {
  GSource* source = g_source_new(&kFunctions, sizeof(ApplicationSource));
  Of(source).loop = loop;
  const int descriptor = plat::Application->MessageDescriptor();
  Of(source).descriptorTag =
      descriptor >= 0 ? g_source_add_unix_fd(source, descriptor, static_cast<GIOCondition>(G_IO_IN)) : nullptr;
  const guint id = g_source_attach(source, nullptr);
  g_source_unref(source);
  return id;
}

void RunWithApplicationSource() {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  AttachApplicationSource(loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
}
