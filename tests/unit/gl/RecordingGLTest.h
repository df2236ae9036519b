// The fixture of the recording-OpenGL tests: fresh GL state and an empty, recording call log.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "platform/testing/CallLog.h"
#include "recording_gl/RecordingGL.h"

namespace plat::testing {

class RecordingGLTest : public ::testing::Test {
 protected:
  RecordingGLTest() {
    ResetGLState();
    CallLog::Instance().SetRecording(true);
    CallLog::Instance().Clear();
  }
  ~RecordingGLTest() override {
    CallLog::Instance().SetRecording(true);
    CallLog::Instance().Clear();
  }
};

// m · v for a column-major matrix, in double so that the test's arithmetic is its own.
inline std::array<double, 4> Apply(const std::array<float, 16>& m, const std::array<double, 4>& v) {
  std::array<double, 4> out{};
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) out[row] += m[k * 4 + row] * v[k];
  }
  return out;
}

}  // namespace plat::testing
