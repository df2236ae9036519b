// The GTK 4 host example, on Wayland: a GTK 4 window whose drawing area holds the orbit
// example's form (a view, a camera and its controller), with GTK buttons beside it that change
// the view's background and put the camera back. The form is a subsurface of the window's
// surface at the area's place (GTK 4 gives widgets no surface nor X window of their own, so
// it cannot host on X11); GLib's main loop drives ours through the GTK 3 example's source on
// the display connection.
#include <gdk/wayland/gdkwayland.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "ApplicationSource.h"
#include "OrbitForm.h"
#include "SceneButtons.h"
#include "platform/Application.h"
#include "platform/HostDisplay.h"

namespace {

constexpr int kPanelWidth = 160;

TOrbitForm* scene = nullptr;

// The form covers the area, in the window's surface: the area's bounds in the window, moved
// by where the window lies in its surface (the shadow of GTK's own decorations).
void FitScene(GtkDrawingArea* area, int width, int height, gpointer /*data*/) {
  plat::CallHandler([area, width, height] {
    GtkNative* window = gtk_widget_get_native(GTK_WIDGET(area));
    graphene_rect_t bounds;
    if (!gtk_widget_compute_bounds(GTK_WIDGET(area), GTK_WIDGET(window), &bounds)) return;
    double shadowX = 0;
    double shadowY = 0;
    gtk_native_get_surface_transform(window, &shadowX, &shadowY);
    scene->SetBounds(static_cast<int>(bounds.origin.x + shadowX), static_cast<int>(bounds.origin.y + shadowY), width,
                     height);
  });
}

void CloseScene(GtkWidget* /*window*/, gpointer /*data*/) {
  plat::CallHandler([] { scene->Close(); });
}

GtkWidget* SidePanel() {
  GtkWidget* panel = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_widget_set_size_request(panel, kPanelWidth, -1);
  for (GtkWidget* button : {BackgroundButton(scene), ResetCameraButton(scene)}) {
    gtk_widget_set_margin_start(button, 6);
    gtk_widget_set_margin_end(button, 6);
    gtk_box_append(GTK_BOX(panel), button);
  }
  gtk_widget_set_margin_top(gtk_widget_get_first_child(panel), 6);
  return panel;
}

GtkWidget* HostWindow(GtkWidget*& area) {
  GtkWidget* window = gtk_window_new();
  gtk_window_set_title(GTK_WINDOW(window), "OGLScene in GTK 4");
  gtk_window_set_default_size(GTK_WINDOW(window), 640, 400);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  area = gtk_drawing_area_new();
  gtk_widget_set_hexpand(area, TRUE);
  gtk_widget_set_vexpand(area, TRUE);
  gtk_box_append(GTK_BOX(box), area);
  gtk_box_append(GTK_BOX(box), SidePanel());
  gtk_window_set_child(GTK_WINDOW(window), box);
  return window;
}

void RunInsideGtk() {
  plat::Application->CreateForm(scene);
  GtkWidget* area = nullptr;
  GtkWidget* window = HostWindow(area);
  // Nothing tells our queue that GDK destroyed the surface: the form closes before.
  g_signal_connect(window, "unrealize", G_CALLBACK(CloseScene), nullptr);
  gtk_window_present(GTK_WINDOW(window));
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  scene->SetParentWindow(reinterpret_cast<plat::HWND>(gdk_wayland_surface_get_wl_surface(surface)));
  // Presenting the window may have allocated the area already.
  FitScene(GTK_DRAWING_AREA(area), gtk_widget_get_width(area), gtk_widget_get_height(area), nullptr);
  g_signal_connect(area, "resize", G_CALLBACK(FitScene), nullptr);
  scene->Show();
  // Closing the GTK window closes the form, the main form, which ends the application, and
  // then the source quits GLib's loop.
  RunWithApplicationSource();
}

}  // namespace

int main() {
  gdk_set_allowed_backends("wayland");
  if (gtk_init_check() == FALSE) {
    std::fprintf(stderr, "gtk4-host: cannot open a Wayland display\n");
    return 1;
  }
  setenv("OGL_PLATFORM", "wayland", 0);
  plat::SetHostDisplay(gdk_wayland_display_get_wl_display(gdk_display_get_default()));
  return plat::RunApplication(&RunInsideGtk);
}
