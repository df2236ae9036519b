// The viewer's answers before any window opens: a file it cannot read, or whose import
// meets a limit or crashes, ends it with a message naming the file and the reason and exit
// status 1; a wrong command line or limit with its usage or the setting and status 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "DemoRun.h"
#include "ModelCatalogue.h"
#include "MutantCorpus.h"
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

// A PLY header's counts, with one triangle after it.
std::string PlyClaiming(const char* vertices, const char* faces) {
  return std::string("ply\nformat ascii 1.0\nelement vertex ") + vertices +
         "\nproperty float x\nproperty float y\nproperty float z\nelement face " + faces +
         "\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
}

// Files that made assimp take the machine's memory, hang or crash: each is refused with the
// limit it met, or how the import ended, and the viewer ends with status 1.
TEST(ViewerExit, AnImportOverItsLimitsOrCrashingEndsWithTheReason) {
  const demotest::ScratchFolder folder;
  std::ofstream(folder.File("vertices.ply")) << PlyClaiming("2000000000", "1");
  std::ofstream(folder.File("faces.ply")) << PlyClaiming("3", "1000000000");
  // A named pipe that nobody writes: opening it waits for ever.
  ASSERT_EQ(mkfifo(folder.File("waits.stl").c_str(), 0600), 0);
  // A flipped bit that fails an assertion in assimp's 3MF reader.
  WriteMutant(MutantCorpus(ModelFolder())[14], folder.File("crashes.3mf"));
  // The memory cases get time enough to reach the memory limit on a slow, busy machine (a
  // sanitizer build allocates slowly), so that the limit they meet is the one checked.
  const struct {
    std::string file;
    std::string seconds;
    std::string reason;
  } cases[] = {
      {"vertices.ply", "10", "import used more than 256 MiB"},
      {"faces.ply", "10", "import used more than 256 MiB"},
      {"waits.stl", "0.5", "import took longer than 0.5 s"},
      {"crashes.3mf", "10", "the import crashed (SIGABRT: Aborted)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = folder.File(c.file);
    demotest::DemoRun run(ViewerExecutable(), "",
                          {"OGL_VIEWER_IMPORT_MIB=256", "OGL_VIEWER_IMPORT_SECONDS=" + c.seconds}, {path});
    EXPECT_EQ(run.process().WaitForExit(kDeadline), 1);
    const std::string output = run.Output();
    EXPECT_NE(output.find("oglview: cannot read " + path + ": "), std::string::npos) << output;
    EXPECT_NE(output.find(c.reason), std::string::npos) << output;
    EXPECT_TRUE(run.Swaps().empty());
  }
}

TEST(ViewerExit, ALimitThatIsNotAPositiveNumberIsRefused) {
  for (const char* setting :
       {"OGL_VIEWER_IMPORT_MIB=lots", "OGL_VIEWER_IMPORT_SECONDS=0", "OGL_VIEWER_IMPORT_SECONDS=-1"}) {
    SCOPED_TRACE(setting);
    demotest::DemoRun run(ViewerExecutable(), "", {setting}, {"model.obj"});
    EXPECT_EQ(run.process().WaitForExit(kDeadline), 2);
    const std::string name = std::string(setting).substr(0, std::string(setting).find('='));
    EXPECT_NE(run.Output().find("oglview: " + name + " must be a positive number"), std::string::npos) << run.Output();
  }
}

TEST(ViewerExit, AWrongCommandLineShowsTheUsage) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"a.obj", "b.obj"}, std::vector<std::string>{"--orbit"}}) {
    demotest::DemoRun run(ViewerExecutable(), "", {}, arguments);
    EXPECT_EQ(run.process().WaitForExit(kDeadline), 2);
    // A build with Dear ImGui names its --panel between the two.
    EXPECT_NE(run.Output().find("usage: oglview [--orbit] "), std::string::npos) << run.Output();
    EXPECT_NE(run.Output().find("FILE\n"), std::string::npos) << run.Output();
  }
}

}  // namespace
}  // namespace viewertest
