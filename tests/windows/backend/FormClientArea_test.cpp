// A form built in code on the real Win32 backend: its bounds are its outer ones, and once its
// window exists its alClient view is laid out in the client area that the frame leaves, its
// window made at that size and its frames drawn for it.
#include <gtest/gtest.h>

#include "OGLCam.h"
#include "OGLView.h"
#include "platform/Backend.h"
#include "platform/Form.h"
// After the platform headers: <windows.h> makes the style names macros (with the same values).
#include <windows.h>

namespace win32check {
namespace {

::RECT ClientRectOf(plat::HWND window) {
  ::RECT r{};
  GetClientRect(reinterpret_cast<::HWND>(window), &r);
  return r;
}

TEST(FormClientArea, AnAlClientViewFillsTheClientAreaThatTheFrameLeaves) {
  plat::InstallBackend(plat::CreateSystemBackend());
  auto* form = new plat::TForm(nullptr);
  form->SetBounds(100, 100, 640, 480);
  auto* view = new ogl::TOGLView(form);
  view->SetParent(form);
  view->SetAlign(plat::alClient);
  // As in a program built in code: the camera's first change report makes the windows.
  view->SetCamera(new ogl::TOGLCamera(form));
  ASSERT_TRUE(view->HasRenderContext()) << view->RenderContextError();

  const ::RECT client = ClientRectOf(form->WindowHandle());
  EXPECT_LT(client.right, 640) << "the frame's borders";
  EXPECT_LT(client.bottom, 480) << "the frame's caption and borders";
  EXPECT_EQ(view->Width(), client.right);
  EXPECT_EQ(view->Height(), client.bottom);
  const ::RECT drawn = ClientRectOf(view->WindowHandle());
  EXPECT_EQ(drawn.right, client.right);
  EXPECT_EQ(drawn.bottom, client.bottom);
  plat::Free(form);
  plat::InstallBackend(nullptr);
}

}  // namespace
}  // namespace win32check
