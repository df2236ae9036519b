// A view without a parent on the real Win32 backend: it gets a top-level window of its own,
// shown, and its rendering context, and asks for frames like any view.
#include <gtest/gtest.h>

#include <cstdint>

#include "OGLView.h"
#include "platform/Backend.h"
#include "platform/WindowSystem.h"

namespace win32check {
namespace {

TEST(ParentlessView, GetsAWindowAndARenderingContext) {
  plat::InstallBackend(plat::CreateSystemBackend());
  auto* view = new ogl::TOGLView(nullptr);
  view->SetBounds(40, 40, 200, 150);
  view->HandleNeeded();
  ASSERT_TRUE(view->HandleAllocated());
  const std::uint32_t style = plat::GetWindowLongA(view->WindowHandle(), plat::GWL_STYLE);
  EXPECT_EQ(style & plat::WS_CHILD, 0U);
  EXPECT_NE(style & plat::WS_VISIBLE, 0U) << "no form will show it";
  EXPECT_TRUE(view->HasRenderContext()) << view->RenderContextError();
  EXPECT_NO_THROW(view->Redraw());
  plat::Free(view);
  plat::InstallBackend(nullptr);
}

}  // namespace
}  // namespace win32check
