// ogl_viewer_drag_latency: the time from a drag motion injected with XTest over the model
// viewer to the return of the buffer swap of the first frame that shows it, on the X server
// of DISPLAY. The viewer is the one shipped (its window, description and camera controller,
// which glides with Damping 0.08 on 10 ms ticks), run in this process so that its swaps and
// its camera can be watched.
//
//   ogl_viewer_drag_latency [--motions N] FILE
//
// A child process holds the left button down over the view and moves the pointer N times
// (300), to and fro between two places 6 pixels apart, each 5 to 65 ms after the frame that
// showed the last (so motions fall at every point of a tick and of a frame up to 60 ms long,
// not just after a frame began). Each motion sets a goal on the other side of the camera from
// the last, so the first frame whose yaw steps towards the new side is the first that shows
// it. Before each motion the child writes the
// CLOCK_MONOTONIC time into a pipe, then waits until that frame was swapped. Prints the
// latency's median, 90th and 99th percentiles and longest; the same of its part before the
// frame that showed the motion began; the frame's own cost (from the view making its context
// current to the swap's return), in ms; and the share of motions whose frame began within a
// tick (the bound: one tick plus one frame). One figure a line.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ModelImport.h"
#include "Stats.h"
#include "ViewerForm.h"
#include "XProbe.h"
#include "platform/Application.h"
#include "platform/Timer.h"
// After the class library: Xlib's KeyPress and friends are macros.
#include <GL/glx.h>

namespace {

constexpr int kStride = 6;      // pixels between the two places of the pointer
constexpr double kTick = 10.0;  // ms, the controller's DampingInterval in the viewer

std::int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// One injected motion: when, and the sign of the yaw step it asks for.
struct Motion {
  std::int64_t time = 0;
  std::int64_t direction = 0;
};

// The pipes between the two processes, each as [read end, write end].
struct Pipes {
  int titles[2];   // the window's title, once its first frame is on the screen
  int motions[2];  // a Motion before each motion
  int frames[2];   // a byte for each frame that showed one
};

std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// The injecting side: drags over the view until the other side stops answering.
[[noreturn]] void Inject(const Pipes& pipes, int motions) {
  // Without the other side's ends, a read here ends when the other side does.
  close(pipes.titles[1]);
  close(pipes.motions[0]);
  close(pipes.frames[1]);
  const std::string title = ReadLine(pipes.titles[0]);
  if (title.empty()) std::_Exit(1);
  const xprobe::Connection connection;
  Display* display = connection.display();
  const auto window = xprobe::WaitForWindowByTitle(display, title, std::chrono::seconds(30));
  if (!window) std::_Exit(1);
  const auto children = xprobe::Children(display, *window);
  if (children.empty()) std::_Exit(1);
  const Window view = children.front();
  const xprobe::Geometry size = xprobe::GeometryInParent(display, view);
  const int x = size.width / 2;
  const int y = size.height / 2;
  xprobe::MovePointerTo(display, view, x, y);
  xprobe::PressButton(display, 1, true);
  std::minstd_rand random(1);
  for (int i = 0; i < motions; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(5000 + random() % 60000));
    const bool right = i % 2 == 0;
    const Motion motion{Now(), right ? 1 : -1};
    if (write(pipes.motions[1], &motion, sizeof motion) != sizeof motion) break;
    xprobe::MovePointerTo(display, view, right ? x + kStride : x, y);
    char shown = 0;
    if (read(pipes.frames[0], &shown, 1) != 1) break;
  }
  xprobe::PressButton(display, 1, false);
  std::_Exit(0);
}

// The viewer's side: times each frame and finds the first that shows each motion.
class Watch {
 public:
  Watch(const Pipes& pipes, int motions) : pipes_(pipes), motions_(motions) {}

  void Attach(viewer::TViewerForm& form) { form_ = &form; }
  // The view makes its context current for each frame: the first time since the last swap
  // begins the next frame.
  void MadeCurrent() {
    if (frameBegan_ == 0) frameBegan_ = Now();
  }
  // Just after the swap of a frame of the view.
  void Swapped() {
    const std::int64_t now = Now();
    const double frame = frameBegan_ != 0 ? static_cast<double>(now - frameBegan_) / 1e6 : 0.0;
    if (frameBegan_ != 0 && lastYaw_) frames.push_back(frame);  // the first one makes the context
    frameBegan_ = 0;
    if (!lastYaw_) TellTitle();
    if (!pending_) pending_ = NextMotion();
    const double yaw = form_->Camera->Rotation()->Y();
    const double step = lastYaw_ ? std::remainder(yaw - *lastYaw_, 360.0) : 0.0;
    lastYaw_ = yaw;
    if (!pending_ || step * static_cast<double>(pending_->direction) <= 0.0) return;
    latencies.push_back(static_cast<double>(now - pending_->time) / 1e6);
    toFrame.push_back(latencies.back() - frame);
    pending_.reset();
    const char shown = 1;
    if (write(pipes_.frames[1], &shown, 1) != 1 || static_cast<int>(latencies.size()) == motions_) {
      plat::Application->Terminate();
    }
  }
  void GiveUp(plat::TObject* /*sender*/) { plat::Application->Terminate(); }

  std::vector<double> latencies;
  std::vector<double> toFrame;  // to the start of the frame that showed it
  std::vector<double> frames;

 private:
  // Lets the child start, once the first frame is on the screen.
  void TellTitle() const {
    const std::string title = form_->Caption() + "\n";
    if (write(pipes_.titles[1], title.data(), title.size()) != static_cast<ssize_t>(title.size())) {
      plat::Application->Terminate();
    }
  }
  // The motion the child wrote last, without waiting.
  std::optional<Motion> NextMotion() const {
    Motion motion;
    if (read(pipes_.motions[0], &motion, sizeof motion) != sizeof motion) return std::nullopt;
    return motion;
  }

  Pipes pipes_;
  int motions_;
  viewer::TViewerForm* form_ = nullptr;
  std::int64_t frameBegan_ = 0;
  std::optional<Motion> pending_;
  std::optional<double> lastYaw_;
};

Watch* TheWatch = nullptr;

void Body() {
  plat::Application->Initialize();
  plat::Application->CreateForm(viewer::ViewerForm);
  TheWatch->Attach(*viewer::ViewerForm);
  // A run that stalls (the child could not find the window) ends with what it has.
  auto* limit = new plat::TTimer(viewer::ViewerForm);
  limit->SetInterval(120'000);
  limit->SetOnTimer(plat::TNotifyEvent::Bind<&Watch::GiveUp>(TheWatch));
  plat::Application->Run();
}

void Print(const char* name, const std::vector<double>& values) {
  std::printf("%s_median_ms\t%.4g\n", name, bench::Median(values));
  std::printf("%s_p90_ms\t%.4g\n", name, bench::Percentile(values, 0.9));
  std::printf("%s_p99_ms\t%.4g\n", name, bench::Percentile(values, 0.99));
  std::printf("%s_max_ms\t%.4g\n", name, bench::Percentile(values, 1.0));
}

}  // namespace

// The view's swaps and its context's changes come here first: the program's own definitions
// win over the library's.
extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  using Swap = void (*)(Display*, GLXDrawable);
  static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  real(display, drawable);
  if (TheWatch != nullptr) TheWatch->Swapped();
}

extern "C" Bool glXMakeContextCurrent(Display* display, GLXDrawable draw, GLXDrawable read, GLXContext context) {
  using MakeCurrent = Bool (*)(Display*, GLXDrawable, GLXDrawable, GLXContext);
  static const auto real = reinterpret_cast<MakeCurrent>(dlsym(RTLD_NEXT, "glXMakeContextCurrent"));
  if (TheWatch != nullptr && context != nullptr) TheWatch->MadeCurrent();
  return real(display, draw, read, context);
}

int main(int argc, char** argv) {
  const bool counted = argc == 4 && std::strcmp(argv[1], "--motions") == 0;
  if (argc != 2 && !counted) {
    std::fprintf(stderr, "usage: ogl_viewer_drag_latency [--motions N] FILE\n");
    return 2;
  }
  const int motions = counted ? std::atoi(argv[2]) : 300;
  const char* path = argv[argc - 1];
  // A child that gave up must not take this process with it.
  signal(SIGPIPE, SIG_IGN);
  Pipes pipes{};
  if (pipe(pipes.titles) != 0 || pipe(pipes.motions) != 0 || pipe(pipes.frames) != 0) return 1;
  if (fork() == 0) Inject(pipes, motions);
  close(pipes.titles[0]);
  close(pipes.motions[1]);
  close(pipes.frames[0]);
  if (fcntl(pipes.motions[0], F_SETFL, O_NONBLOCK) != 0) return 1;
  std::unique_ptr<viewer::Model> model;
  try {
    model = std::make_unique<viewer::Model>(viewer::ImportModel(path));
  } catch (const viewer::LoadError& error) {
    std::fprintf(stderr, "ogl_viewer_drag_latency: cannot read %s: %s\n", path, error.what());
    return 1;
  }
  viewer::TheStartup = {model.get(), std::filesystem::path(path).filename().string(), false};
  Watch watch(pipes, motions);
  TheWatch = &watch;
  const int status = plat::RunApplication(&Body);
  TheWatch = nullptr;
  if (status != 0 || watch.latencies.size() != static_cast<std::size_t>(motions)) {
    std::fprintf(stderr, "ogl_viewer_drag_latency: %zu of %d motions measured\n", watch.latencies.size(), motions);
    return 1;
  }
  std::printf("triangles\t%zu\n", model->Triangles());
  Print("motion_to_swap", watch.latencies);
  Print("motion_to_frame_start", watch.toFrame);
  Print("frame", watch.frames);
  const auto within =
      std::count_if(watch.toFrame.begin(), watch.toFrame.end(), [](double wait) { return wait <= kTick; });
  std::printf("within_tick_plus_frame\t%.4g\n", static_cast<double>(within) / static_cast<double>(motions));
  return 0;
}
