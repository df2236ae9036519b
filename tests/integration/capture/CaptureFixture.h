// A form with the demo's view (297 x 249 at (8, 8)) and a camera on a real backend, x11 or
// headless, with the paint handler the test gives, shown and painted once.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "OGLCam.h"
#include "OGLView.h"
#include "platform/Application.h"
#include "platform/Form.h"

namespace capturetest {

class CaptureTest : public ::testing::TestWithParam<std::string> {
 protected:
  CaptureTest();
  ~CaptureTest() override;

  // Shows the form and runs the loop until the view has painted; false after five seconds.
  bool ShowAndPaint();
  void Paint(plat::TObject* sender);

  plat::TApplication* application = nullptr;
  plat::TForm* form = nullptr;
  ogl::TOGLView* view = nullptr;
  ogl::TOGLCamera* camera = nullptr;
  std::function<void()> scene;  // drawn in OnPaint, with the context current
  int paints = 0;
};

}  // namespace capturetest
