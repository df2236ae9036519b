// Where the form lives in the GTK window, on the window system GDK opened: on X11 the drawing
// area's own X window, filled by the form; on Wayland the top-level's wl_surface (a GTK 3
// drawing area has no surface of its own), the form placed there at the area's allocation.
#pragma once

#include <gtk/gtk.h>

#include "platform/Form.h"
#include "platform/Types.h"

// After gtk_init: picks our backend for GDK's display, and on Wayland hands it GDK's
// wl_display, so that our surfaces are objects of the connection that the host's are.
void ShareHostDisplay();
// The native window to parent the form to; the area is realized.
plat::HWND NativeParentOf(GtkWidget* area);
// The form's bounds in that window for the area's allocation.
plat::TRect SceneBounds(const GdkRectangle& allocation);
// On X11 the server destroys our window with the host's, which ends the form; on Wayland
// nothing tells our queue that the host's surface went, so the form is closed when the GTK
// window unrealizes, before GDK destroys the surface.
void CloseWithHost(GtkWidget* window, plat::TForm* form);
