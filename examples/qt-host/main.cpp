// The Qt host example: a Qt 6 window whose native area widget holds the orbit example's form
// (a view, a camera and its controller), with Qt buttons beside it that change the view's
// background and put the camera back. Qt's event loop drives ours (LoopBridge.h).
#include <xcb/xcb.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdlib>
#include <iterator>

#include "LoopBridge.h"
#include "OGLCameraController.h"
#include "OGLView.h"
#include "OrbitForm.h"
#include "platform/Application.h"

namespace {

constexpr int kPanelWidth = 160;
// What the Background button steps through, from the orbit form's own.
constexpr plat::TColor kBackgrounds[] = {plat::RGB(24, 24, 40), plat::RGB(40, 96, 40), plat::RGB(112, 32, 32)};

TOrbitForm* scene = nullptr;
unsigned backgroundIndex = 0;

// The widget whose X window the form lives in; the form fills it, as a window inside
// another's keeps its bounds and the host sizes it.
class SceneArea : public QWidget {
 public:
  SceneArea() {
    setAttribute(Qt::WA_NativeWindow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    plat::CallHandler([event] { scene->SetBounds(0, 0, event->size().width(), event->size().height()); });
  }
};

QWidget* SidePanel() {
  auto* panel = new QWidget;
  panel->setFixedWidth(kPanelWidth);
  auto* column = new QVBoxLayout(panel);
  auto* background = new QPushButton("Background");
  QObject::connect(background, &QPushButton::clicked, [] {
    plat::CallHandler([] {
      backgroundIndex = (backgroundIndex + 1) % std::size(kBackgrounds);
      scene->View()->SetBackgroundColor(kBackgrounds[backgroundIndex]);
    });
  });
  auto* reset = new QPushButton("Reset camera");
  QObject::connect(reset, &QPushButton::clicked, [] { plat::CallHandler([] { scene->Controller()->Reset(); }); });
  column->addWidget(background);
  column->addWidget(reset);
  column->addStretch();
  return panel;
}

// Our connection is not Qt's: the server must know the area's window before we ask for a
// child in it, so Qt's requests go out and are answered first.
plat::HWND NativeWindowOf(QWidget* area) {
  const WId window = area->winId();
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return static_cast<plat::HWND>(window);
}

void RunInsideQt() {
  plat::Application->CreateForm(scene);
  auto* window = new QWidget;
  window->setWindowTitle("OGLScene in Qt");
  window->resize(640, 400);
  // Closing deletes the widgets and their X windows, ours with them: the form ends, as the
  // main form, the application, and then the bridge quits Qt's loop.
  window->setAttribute(Qt::WA_DeleteOnClose);
  auto* row = new QHBoxLayout(window);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* area = new SceneArea;
  row->addWidget(area);
  row->addWidget(SidePanel());
  window->show();
  scene->SetParentWindow(NativeWindowOf(area));
  scene->SetBounds(0, 0, area->width(), area->height());
  scene->Show();
  LoopBridge bridge;
  QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  // The form lives in an X window: both sides speak X, also on a desktop that offers Wayland.
  setenv("OGL_PLATFORM", "x11", 0);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return plat::RunApplication(&RunInsideQt);
}
