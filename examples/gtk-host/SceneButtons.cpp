// The GTK host examples' buttons (SceneButtons.h).
#include "SceneButtons.h"

#include <iterator>

#include "OGLCameraController.h"
#include "OGLView.h"
#include "OrbitForm.h"
#include "platform/Application.h"

namespace {

// What the Background button steps through, from the orbit form's own.
constexpr plat::TColor kBackgrounds[] = {plat::RGB(24, 24, 40), plat::RGB(40, 96, 40), plat::RGB(112, 32, 32)};
unsigned backgroundIndex = 0;

// GTK calls these: what they raise goes to the error report, not through GTK's frames.
void NextBackground(GtkButton* /*button*/, gpointer scene) {
  plat::CallHandler([scene] {
    backgroundIndex = (backgroundIndex + 1) % std::size(kBackgrounds);
    static_cast<TOrbitForm*>(scene)->View()->SetBackgroundColor(kBackgrounds[backgroundIndex]);
  });
}

void ResetCamera(GtkButton* /*button*/, gpointer scene) {
  plat::CallHandler([scene] { static_cast<TOrbitForm*>(scene)->Controller()->Reset(); });
}

GtkWidget* Button(const char* label, void (*clicked)(GtkButton*, gpointer), TOrbitForm* scene) {
  GtkWidget* button = gtk_button_new_with_label(label);
  g_signal_connect(button, "clicked", G_CALLBACK(clicked), scene);
  return button;
}

}  // namespace

GtkWidget* BackgroundButton(TOrbitForm* scene) { return Button("Background", NextBackground, scene); }

GtkWidget* ResetCameraButton(TOrbitForm* scene) { return Button("Reset camera", ResetCamera, scene); }
