// The GTK host example: a GTK 3 window whose drawing area holds the orbit example's form (a
// view, a camera and its controller), with GTK buttons beside it that change the view's
// background and put the camera back. GLib's main loop drives ours through a source on the
// display connection (ApplicationSource.h), on X11 or on Wayland (NativeHost.h).
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "ApplicationSource.h"
#include "NativeHost.h"
#include "OrbitForm.h"
#include "SceneButtons.h"
#include "platform/Application.h"

namespace {

constexpr int kPanelWidth = 160;

TOrbitForm* scene = nullptr;

// The form covers the area: a window inside another's keeps its bounds, so the host sizes it.
void FitScene(GtkWidget* /*area*/, GdkRectangle* allocation, gpointer /*data*/) {
  plat::CallHandler([allocation] {
    const plat::TRect bounds = SceneBounds(*allocation);
    scene->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  });
}

GtkWidget* SidePanel() {
  GtkWidget* panel = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_widget_set_size_request(panel, kPanelWidth, -1);
  gtk_container_set_border_width(GTK_CONTAINER(panel), 6);
  gtk_box_pack_start(GTK_BOX(panel), BackgroundButton(scene), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(panel), ResetCameraButton(scene), FALSE, FALSE, 0);
  return panel;
}

GtkWidget* HostWindow(GtkWidget*& area) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "OGLScene in GTK");
  gtk_window_set_default_size(GTK_WINDOW(window), 640, 400);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  area = gtk_drawing_area_new();
  gtk_widget_set_hexpand(area, TRUE);
  gtk_widget_set_vexpand(area, TRUE);
  gtk_box_pack_start(GTK_BOX(box), area, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box), SidePanel(), FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  return window;
}

void RunInsideGtk() {
  plat::Application->CreateForm(scene);
  GtkWidget* area = nullptr;
  GtkWidget* window = HostWindow(area);
  gtk_widget_show_all(window);
  scene->SetParentWindow(NativeParentOf(area));
  GtkAllocation allocation;
  gtk_widget_get_allocation(area, &allocation);
  FitScene(area, &allocation, nullptr);
  g_signal_connect(area, "size-allocate", G_CALLBACK(FitScene), nullptr);
  CloseWithHost(window, scene);
  scene->Show();
  // Closing the GTK window ends the form (CloseWithHost), as the main form, the application,
  // and then the source quits GLib's loop.
  RunWithApplicationSource();
}

}  // namespace

int main(int argc, char** argv) {
  // X11 first, as GTK would choose on a desktop that offers both; GDK_BACKEND=wayland (or a
  // desktop without X) puts both sides on Wayland.
  gdk_set_allowed_backends("x11,wayland");
  if (gtk_init_check(&argc, &argv) == FALSE) {
    std::fprintf(stderr, "gtk-host: cannot open the display\n");
    return 1;
  }
  ShareHostDisplay();
  return plat::RunApplication(&RunInsideGtk);
}
