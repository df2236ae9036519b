// Whole programs on the headless backend: a frame count ends a scene that stops changing,
// each view saves its own last frame, and a capture that cannot be written (a full device, a
// write cut short by the file size limit) or cannot come at all (no EGL) ends the run with
// status 1 and its reason, leaving nothing that could pass for a picture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "ChildProcess.h"
#include "DemoRun.h"
#include "Image.h"
#include "platform/Exceptions.h"
#include "platform/PngFile.h"

namespace headlesstest {
namespace {

using demotest::Rgb;
using demotest::ScratchFolder;

struct ProgramRun {
  std::optional<int> status;
  std::string output;
};

ProgramRun RunStaticViews(const ScratchFolder& folder, int views, const std::vector<std::string>& settings) {
  std::vector<std::string> environment{"OGL_PLATFORM=headless"};
  environment.insert(environment.end(), settings.begin(), settings.end());
  const char* program = std::getenv("OGL_TEST_STATIC_VIEWS");
  if (program == nullptr) throw std::runtime_error("OGL_TEST_STATIC_VIEWS is not set");
  ProgramRun run;
  {
    demotest::ChildProcess child({program, std::to_string(views)}, environment, folder.File("output.txt"));
    run.status = child.WaitForExit(std::chrono::seconds(20));
  }
  std::ifstream output(folder.File("output.txt"));
  run.output.assign(std::istreambuf_iterator<char>(output), {});
  return run;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(HeadlessRun, AFrameCountEndsAProgramWhoseSceneStopsChanging) {
  const ScratchFolder folder;
  const ProgramRun run = RunStaticViews(folder, 1, {"OGL_HEADLESS_FRAMES=3"});
  ASSERT_TRUE(run.status) << "still running 20 s after its one frame";
  EXPECT_EQ(*run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

// The first view to present a frame keeps the path given, the second gets "-2" before the
// extension.
TEST(HeadlessRun, EachViewSavesItsOwnLastFrame) {
  const ScratchFolder folder;
  std::filesystem::create_directory(folder.File("shots"));
  const ProgramRun run =
      RunStaticViews(folder, 2, {"OGL_HEADLESS_FRAMES=2", "OGL_HEADLESS_CAPTURE=" + folder.File("shots/view.png")});
  ASSERT_TRUE(run.status);
  EXPECT_EQ(*run.status, 0) << run.output;
  EXPECT_EQ(FilesIn(folder.File("shots")), (std::vector<std::string>{"view-2.png", "view.png"}));
  const struct {
    const char* file;
    int width;
    int height;
    Rgb color;
  } expected[] = {{"shots/view.png", 100, 80, {255, 0, 0}}, {"shots/view-2.png", 60, 50, {0, 0, 255}}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.file);
    const auto picture = demotest::ReadPng(folder.File(e.file));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, e.width);
    EXPECT_EQ(picture->height, e.height);
    EXPECT_EQ(picture->At(e.width / 2, e.height / 2), e.color);
  }
}

// Without EGL no frame can come: a run that waits for frames or is to save one ends at once.
TEST(HeadlessRun, WithoutEGLAFrameCountOrACaptureEndsItWithStatusOneAndTheReason) {
  for (const char* asked : {"OGL_HEADLESS_FRAMES=3", "OGL_HEADLESS_CAPTURE=never.png"}) {
    SCOPED_TRACE(asked);
    const ScratchFolder folder;
    const std::string variable = std::string(asked).substr(0, std::string(asked).find('='));
    const ProgramRun run =
        RunStaticViews(folder, 1, {asked, "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/vendor.json"});
    ASSERT_TRUE(run.status) << "still running 20 s later";
    EXPECT_EQ(*run.status, 1);
    EXPECT_TRUE(run.output.starts_with("ogl: OGL_PLATFORM=headless: " + variable +
                                       " asks for frames, and none can come: no EGL display: "))
        << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

// A tmpfs of a few pages, filled up, mounted for the test and gone after it.
class FullDevice {
 public:
  explicit FullDevice(std::string path) : path_(std::move(path)) {
    std::filesystem::create_directory(path_);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!mounted_) return;
    std::ofstream filler(path_ + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  ~FullDevice() {
    if (mounted_) umount(path_.c_str());
  }
  FullDevice(const FullDevice&) = delete;
  FullDevice& operator=(const FullDevice&) = delete;
  [[nodiscard]] bool Mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST(HeadlessRun, ACaptureToAFullDeviceEndsWithStatusOneAndLeavesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a full tmpfs needs root";
  const ScratchFolder folder;
  const FullDevice device(folder.File("full"));
  if (!device.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  const std::string shot = folder.File("full/view.png");
  const ProgramRun run = RunStaticViews(folder, 1, {"OGL_HEADLESS_FRAMES=1", "OGL_HEADLESS_CAPTURE=" + shot});
  ASSERT_TRUE(run.status);
  EXPECT_EQ(*run.status, 1) << run.output;
  EXPECT_EQ(run.output, "ogl: OGL_HEADLESS_CAPTURE: cannot write PNG file \"" + shot + "\": No space left on device\n");
  EXPECT_EQ(FilesIn(folder.File("full")), std::vector<std::string>{"filler"});
}

// A picture that does not pack small, so that its file outgrows the limit.
plat::TRgbaImage Noise(int width, int height) {
  plat::TRgbaImage image{width, height, {}};
  std::minstd_rand random(7);
  for (int i = 0; i < width * height * 4; ++i) image.Pixels.push_back(static_cast<std::uint8_t>(random()));
  return image;
}

TEST(PngWriter, AWriteCutShortKeepsTheFileThatWasThereAndLeavesNothingElse) {
  const ScratchFolder folder;
  const std::string path = folder.File("frame.png");
  std::ofstream(path) << "the picture before";
  // The file size limit cuts the write short, as a full disk does, without a device.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit limited = previous;
  limited.rlim_cur = 8192;
  setrlimit(RLIMIT_FSIZE, &limited);
  std::string error;
  try {
    plat::SavePngFile(Noise(256, 256), path);
  } catch (const plat::Exception& raised) {
    error = raised.what();
  }
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(error, "cannot write PNG file \"" + path + "\": File too large");
  std::ifstream kept(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the picture before");
  EXPECT_EQ(FilesIn(folder.File("")), std::vector<std::string>{"frame.png"});
}

}  // namespace
}  // namespace headlesstest
