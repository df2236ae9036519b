// A view on an X server without an OpenGL visual (no GLX; an 8-bit PseudoColor screen, where
// Xvfb has no GLX either): its window exists, and the readable context error names the cause.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "OGLView.h"
#include "PrivateXServer.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Form.h"

namespace contextcheck {
namespace {

class NoGLVisual : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(NoGLVisual, TheViewsWindowExistsAndTheContextErrorNamesTheDisplay) {
  const std::string log = ::testing::TempDir() + "no-gl-visual-xvfb.log";
  demotest::PrivateXServer server(log, GetParam());
  const char* previous = std::getenv("DISPLAY");
  const std::string restore = previous != nullptr ? previous : "";
  setenv("DISPLAY", server.name().c_str(), 1);
  plat::InstallBackend(plat::CreateSystemBackend());
  auto* application = new plat::TApplication();
  auto* form = new plat::TForm(application);
  auto* view = new ogl::TOGLView(form);
  view->SetParent(form);
  view->HandleNeeded();
  EXPECT_TRUE(view->HandleAllocated());
  EXPECT_FALSE(view->HasRenderContext());
  EXPECT_EQ(view->RenderContextError(), "wglCreateContext() failed: no OpenGL visual on display " + server.name() +
                                            " (the server has no GLX extension)");
  plat::Free(application);
  plat::InstallBackend(nullptr);
  setenv("DISPLAY", restore.c_str(), 1);
}

INSTANTIATE_TEST_SUITE_P(Displays, NoGLVisual,
                         ::testing::Values(std::vector<std::string>{"-screen", "0", "640x480x24", "-extension", "GLX"},
                                           std::vector<std::string>{"-screen", "0", "640x480x8"}));

}  // namespace
}  // namespace contextcheck
