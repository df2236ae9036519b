// The viewer on the models of assimp-testmodels, on a real X server with Mesa: each model
// that assimp reads opens a window titled with its name and triangle count, shows a picture
// that is not just the background on its first frame, and closes with exit status 0 (under
// the sanitizer build: no leak, no fault); each that assimp refuses ends with status 1 and a
// message naming the file and the reason. The run samples OGL_TEST_MODEL_SAMPLE of them.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>

#include "DemoRun.h"
#include "ModelCatalogue.h"
#include "ViewerProgram.h"
#include "XProbe.h"

namespace viewertest {
namespace {

class TestModels : public ::testing::TestWithParam<std::string> {};

TEST_P(TestModels, OpensWithAPictureAndClosesCleanly) {
  const Expectation expected = Expect(GetParam());
  demotest::DemoRun run(ViewerExecutable(), "1", {}, {expected.path});
  if (!expected.opens) {
    EXPECT_EQ(run.process().WaitForExit(kDeadline), 1);
    EXPECT_NE(run.Output().find("cannot read " + expected.path + ": " + expected.reason), std::string::npos)
        << run.Output();
    return;
  }
  const xprobe::Connection x;
  const auto window = xprobe::WaitForWindowByTitle(x.display(), expected.title, kDeadline);
  ASSERT_TRUE(window) << "no window titled '" << expected.title << "'\n" << run.Output();
  ASSERT_TRUE(run.WaitForSwaps(1, kDeadline)) << run.Output();
  const auto frame = run.Capture(1);
  ASSERT_TRUE(frame) << run.Output();
  EXPECT_GT(PixelsOffTheBackground(*frame), 0);
  xprobe::SendDeleteWindow(x.display(), *window);
  EXPECT_EQ(run.process().WaitForExit(kDeadline), 0) << run.Output();
}

// A test's name from the model's path under the models' folder, letters and digits only.
std::string NameOf(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = std::to_string(info.index) + "_";
  for (const char c : info.param.substr(ModelFolder().size())) {
    name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Package, TestModels, ::testing::ValuesIn(Sample(ModelFiles(ModelFolder()), SampleSize())),
                         NameOf);

}  // namespace
}  // namespace viewertest
