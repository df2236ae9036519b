// A view without a parent on the real Win32 backend: it is refused a window by name, leaves
// no window behind, and gets its window and rendering context once it is put on a form.
#include <gtest/gtest.h>

#include "OGLView.h"
#include "platform/Backend.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/WindowSystem.h"

namespace win32check {
namespace {

TEST(ParentlessView, IsRefusedAWindowUntilItIsPutOnAForm) {
  plat::InstallBackend(plat::CreateSystemBackend());
  auto* form = new plat::TForm(nullptr);
  auto* view = new ogl::TOGLView(form);
  view->SetBounds(40, 40, 200, 150);
  EXPECT_THROW(view->HandleNeeded(), plat::EInvalidOperation);
  EXPECT_FALSE(view->HandleAllocated());
  EXPECT_FALSE(form->HandleAllocated());
  view->SetParent(form);
  view->HandleNeeded();
  ASSERT_TRUE(view->HandleAllocated());
  EXPECT_NE(plat::GetWindowLongA(view->WindowHandle(), plat::GWL_STYLE) & plat::WS_CHILD, 0U);
  EXPECT_TRUE(view->HasRenderContext()) << view->RenderContextError();
  plat::Free(form);
  plat::InstallBackend(nullptr);
}

}  // namespace
}  // namespace win32check
