// The viewer's answers before any window opens: a file it cannot read ends it with a
// message naming the file and the reason and exit status 1; a wrong command line with its
// usage and status 2.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DemoRun.h"
#include "ViewerProgram.h"

namespace viewertest {
namespace {

TEST(ViewerExit, AFileThatCannotBeReadEndsWithItsNameAndTheReason) {
  const demotest::ScratchFolder folder;
  std::ofstream(folder.File("empty.stl")).close();
  std::ofstream(folder.File("nothing.obj")) << "# no vertices, no faces\n";
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {folder.File("missing.ply"), "Unable to open file"},
      {folder.File("empty.stl"), "File is empty"},
      {folder.File("nothing.obj"), "mesh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    demotest::DemoRun run(ViewerExecutable(), "", {}, {c.path});
    EXPECT_EQ(run.process().WaitForExit(kDeadline), 1);
    const std::string output = run.Output();
    EXPECT_NE(output.find("oglview: cannot read " + c.path + ": "), std::string::npos) << output;
    EXPECT_NE(output.find(c.reason), std::string::npos) << output;
    EXPECT_TRUE(run.Swaps().empty());
  }
}

TEST(ViewerExit, AWrongCommandLineShowsTheUsage) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"a.obj", "b.obj"}, std::vector<std::string>{"--orbit"}}) {
    demotest::DemoRun run(ViewerExecutable(), "", {}, arguments);
    EXPECT_EQ(run.process().WaitForExit(kDeadline), 2);
    EXPECT_NE(run.Output().find("usage: oglview [--orbit] FILE"), std::string::npos) << run.Output();
  }
}

}  // namespace
}  // namespace viewertest
