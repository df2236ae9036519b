// The viewer without --orbit runs no timer: when another client destroys its window (as
// xdotool's windowclose does), it has to end with status 0 all the same, with and without a
// window manager, although nothing but that destroy ever wakes its loop.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "DemoRun.h"
#include "ModelCatalogue.h"
#include "ViewerProgram.h"
#include "WindowManager.h"
#include "XProbe.h"

namespace viewertest {
namespace {

class ViewerDestroyed : public ::testing::TestWithParam<bool> {};

TEST_P(ViewerDestroyed, AWindowDestroyedByAnotherClientEndsItWithStatusZero) {
  const demotest::ScratchFolder folder;
  std::optional<demotest::WindowManager> manager;
  if (GetParam()) manager.emplace(folder.File("openbox.log"));
  const std::string model = folder.File("triangle.obj");
  std::ofstream(model) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  demotest::DemoRun run(ViewerExecutable(), "", {}, {model});
  const xprobe::Connection x;
  const auto window = xprobe::WaitForWindowByTitle(x.display(), Expect(model).title, kDeadline);
  ASSERT_TRUE(window) << run.Output();
  ASSERT_TRUE(run.WaitForSwaps(1, kDeadline)) << run.Output();
  xprobe::DestroyWindow(x.display(), *window);
  EXPECT_EQ(run.process().WaitForExit(std::chrono::seconds(10)), 0) << "still running\n" << run.Output();
}

INSTANTIATE_TEST_SUITE_P(X11, ViewerDestroyed, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

}  // namespace
}  // namespace viewertest
