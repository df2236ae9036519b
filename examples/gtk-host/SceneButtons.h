// The buttons beside the view in the GTK host examples, the same in GTK 3 and GTK 4:
// Background steps the view's background through three colours, Reset camera puts the
// camera back.
#pragma once

#include <gtk/gtk.h>

class TOrbitForm;

// Buttons that act on `scene`, which outlives them.
GtkWidget* BackgroundButton(TOrbitForm* scene);
GtkWidget* ResetCameraButton(TOrbitForm* scene);
