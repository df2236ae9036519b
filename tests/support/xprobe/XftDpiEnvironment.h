// For GoogleTest programs whose CTest entry runs them on a server of another resolution: with
// OGL_TEST_XFT_DPI set, the X server's Xft.dpi becomes that before any test opens it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "XProbe.h"

namespace xprobe {

class XftDpiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* dpi = std::getenv("OGL_TEST_XFT_DPI");
    if (dpi == nullptr) return;
    const Connection connection;
    SetResources(connection.display(), std::string("Xft.dpi:\t") + dpi + "\n");
  }
};

}  // namespace xprobe
