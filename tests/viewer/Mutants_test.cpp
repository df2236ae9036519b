// The viewer on corrupted model files: each must either show a picture and end with status 0
// (headless, after one frame) or end with status 1 and "oglview: cannot read FILE: REASON",
// within the import's limits; no crash, no hang. The run takes OGL_TEST_MUTANT_SAMPLE of
// the corpus, spread evenly (0: all), and prints how many were shown and refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "DemoRun.h"
#include "ModelCatalogue.h"
#include "MutantCorpus.h"
#include "ViewerProgram.h"

namespace viewertest {
namespace {

// Small enough that a file claiming billions of vertices meets them at once.
const std::vector<std::string> kLimits = {"OGL_VIEWER_IMPORT_MIB=1024", "OGL_VIEWER_IMPORT_SECONDS=3",
                                          "OGL_PLATFORM=headless", "OGL_HEADLESS_FRAMES=1"};

// How the run went: shown, and refused by assimp's reason or by which guard.
struct Counts {
  int shown = 0;
  int refused = 0;
  int crashed = 0;
  int overTime = 0;
  int overMemory = 0;
};
Counts theCounts;

void CountRefusal(const std::string& output) {
  ++theCounts.refused;
  if (output.find("the import crashed") != std::string::npos) ++theCounts.crashed;
  if (output.find("import took longer than") != std::string::npos) ++theCounts.overTime;
  if (output.find("import used more than") != std::string::npos) ++theCounts.overMemory;
}

class Tally : public ::testing::Environment {
 public:
  void TearDown() override {
    if (theCounts.shown + theCounts.refused == 0) return;
    std::printf("mutants shown: %d, refused: %d (the import crashed: %d, over its time: %d, over its memory: %d)\n",
                theCounts.shown, theCounts.refused, theCounts.crashed, theCounts.overTime, theCounts.overMemory);
  }
};
const auto* const theTally = ::testing::AddGlobalTestEnvironment(new Tally);

}  // namespace

// A failure names the mutant, not its bytes.
void PrintTo(const Mutant& mutant, std::ostream* out) { *out << mutant.name; }

namespace {

class Mutants : public ::testing::TestWithParam<Mutant> {};

TEST_P(Mutants, AreShownOrRefusedWithAReason) {
  const demotest::ScratchFolder folder;
  const std::string path = folder.File("mutant" + std::filesystem::path(GetParam().source).extension().string());
  WriteMutant(GetParam(), path);
  demotest::DemoRun run(ViewerExecutable(), "", kLimits, {path});
  const std::optional<int> status = run.process().WaitForExit(kDeadline);
  ASSERT_TRUE(status) << "still running at the deadline\n" << run.Output();
  if (*status == 0) {
    ++theCounts.shown;
    return;
  }
  EXPECT_EQ(*status, 1) << run.Output();
  EXPECT_NE(run.Output().find("oglview: cannot read " + path + ": "), std::string::npos) << run.Output();
  CountRefusal(run.Output());
}

std::string NameOf(const ::testing::TestParamInfo<Mutant>& info) {
  std::string name;
  for (const char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, Mutants,
                         ::testing::ValuesIn(Sample(MutantCorpus(ModelFolder()), SampleSize("OGL_TEST_MUTANT_SAMPLE"))),
                         NameOf);

}  // namespace
}  // namespace viewertest
