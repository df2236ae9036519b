// The fixture of the context checks: the window system's own backend (x11 on Xvfb, win32
// under Wine) with real OpenGL, an application and a form, views made on it in code, and a
// loop pump that cannot wait for ever.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "OGLCam.h"
#include "OGLView.h"
#include "platform/Form.h"

namespace contextcheck {

class ContextTest : public ::testing::Test {
 protected:
  ContextTest();
  ~ContextTest() override;

  // A view of `width` x `height` at (x, 0) of the form, with a camera; `prepare` sets it up
  // before it gets its window.
  ogl::TOGLView* NewView(int x, int width, int height, const std::function<void(ogl::TOGLView&)>& prepare);
  // Shows the form and runs the loop until `done` holds or `limit` has passed.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));

  plat::TForm* form_ = nullptr;
};

}  // namespace contextcheck
