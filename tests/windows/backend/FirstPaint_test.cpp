// The first display on the real Win32 backend under Wine: a form shown with an OpenGL view in
// it paints the view twice before anything else happens, once for the showing and once for
// the X server's exposure of the window, which comes after ShowWindow has returned and has
// Wine paint again what OpenGL draws (the README says why the second paint stays).
#include <gtest/gtest.h>

#include <chrono>

#include "OGLCam.h"
#include "OGLView.h"
#include "RunLoop.h"
#include "platform/Backend.h"
#include "platform/Form.h"

namespace win32check {
namespace {

struct PaintCounter {
  int paints = 0;
  void Paint(plat::TObject* /*sender*/) { ++paints; }
};

TEST(FirstPaint, AShownFormPaintsItsOpenGLViewForTheShowingAndForTheExposure) {
  plat::InstallBackend(plat::CreateSystemBackend());
  auto* form = new plat::TForm(nullptr);
  form->SetBounds(100, 100, 320, 240);
  auto* view = new ogl::TOGLView(form);
  view->SetParent(form);
  view->SetBounds(8, 8, 200, 150);
  view->SetCamera(new ogl::TOGLCamera(form));  // OnPaint runs on frames with a camera
  PaintCounter counter;
  view->SetOnPaint(plat::TNotifyEvent::Bind<&PaintCounter::Paint>(&counter));
  form->Show();
  ASSERT_TRUE(view->HasRenderContext()) << view->RenderContextError();
  RunLoopFor(std::chrono::milliseconds(500));
  EXPECT_EQ(counter.paints, 2);
  plat::Free(form);
  plat::InstallBackend(nullptr);
}

}  // namespace
}  // namespace win32check
