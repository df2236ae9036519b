// A fixture around one run of the demo shared by the tests of a suite: the demo starts once,
// with the frames of swaps 1 and 11 captured, and is killed when the suite is done.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "DemoRun.h"

namespace demotest {

class RunningDemo : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  static DemoRun& Demo() { return *run_; }
  // The frame captured before swap `number`, waited for; nothing when it never came.
  static std::optional<Image> Frame(std::uint64_t number);

 private:
  static std::unique_ptr<DemoRun> run_;
};

}  // namespace demotest
