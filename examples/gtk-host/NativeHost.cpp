// The window systems' share of the GTK host (NativeHost.h).
// Ours before GDK's X headers, whose macros (KeyPress, ...) would rename our members.
#include "NativeHost.h"

#include "platform/Application.h"
#include "platform/HostDisplay.h"
// clang-format off
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
// clang-format on

#include <cstdlib>

namespace {

bool OnWayland() { return GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()); }

}  // namespace

void ShareHostDisplay() {
  if (!OnWayland()) {
    setenv("OGL_PLATFORM", "x11", 0);
    return;
  }
  setenv("OGL_PLATFORM", "wayland", 0);
  plat::SetHostDisplay(gdk_wayland_display_get_wl_display(gdk_display_get_default()));
}

plat::HWND NativeParentOf(GtkWidget* area) {
  if (OnWayland()) {
    GdkWindow* top = gtk_widget_get_window(gtk_widget_get_toplevel(area));
    return reinterpret_cast<plat::HWND>(gdk_wayland_window_get_wl_surface(top));
  }
  // The area's X window made a real one (GDK draws most widgets in their top-level's), so
  // that a window of another connection can live in it.
  GdkWindow* window = gtk_widget_get_window(area);
  gdk_window_ensure_native(window);
  // Our connection is not GDK's: the server must know the window before we ask for a child.
  gdk_display_sync(gdk_window_get_display(window));
  return gdk_x11_window_get_xid(window);
}

plat::TRect SceneBounds(const GdkRectangle& allocation) {
  // GTK allocates in the top-level's window, which is its whole surface (the shadow of GTK's
  // own decorations too); on X11 the form fills the area's own window.
  const int x = OnWayland() ? allocation.x : 0;
  const int y = OnWayland() ? allocation.y : 0;
  return plat::TRect{x, y, x + allocation.width, y + allocation.height};
}

void CloseWithHost(GtkWidget* window, plat::TForm* form) {
  if (!OnWayland()) return;
  g_signal_connect(window, "unrealize", G_CALLBACK(+[](GtkWidget* /*window*/, gpointer form) {
                     plat::CallHandler([form] { static_cast<plat::TForm*>(form)->Close(); });
                   }),
                   form);
}
