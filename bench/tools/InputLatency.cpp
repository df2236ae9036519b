// ogl_input_latency: the time from a button press injected with XTest to the call of a view's
// OnMouseDown handler, on the X server of DISPLAY, while the view draws a frame every 10 ms
// as the demo does.
//
//   ogl_input_latency [--presses N]
//
// A child process injects N presses (200) over the view, one every 5 to 10 ms; just before
// each it writes the CLOCK_MONOTONIC time into a pipe. The handler takes the time first, then
// reads the press's. Prints the median, the 90th percentile and the longest, in ms.
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "OGLView.h"
#include "Stats.h"
#include "XProbe.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace {

constexpr char kTitle[] = "InputLatency";

std::int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The injecting side: presses over the view until the other side stops answering.
[[noreturn]] void Inject(int times, int acks, int presses) {
  const xprobe::Connection connection;
  Display* display = connection.display();
  const auto window = xprobe::WaitForWindowByTitle(display, kTitle, std::chrono::seconds(30));
  if (!window) std::_Exit(1);
  const auto children = xprobe::Children(display, *window);
  if (children.empty()) std::_Exit(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  xprobe::MovePointerTo(display, children.front(), 20, 20);
  for (int i = 0; i < presses; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(5000 + std::rand() % 5000));
    const std::int64_t before = Now();
    if (write(times, &before, sizeof before) != sizeof before) break;
    xprobe::PressButton(display, 1, true);
    char ack = 0;
    if (read(acks, &ack, 1) != 1) break;
    xprobe::PressButton(display, 1, false);
  }
  std::_Exit(0);
}

class Measured {
 public:
  Measured(int times, int acks, int presses) : times_(times), acks_(acks), presses_(presses) {}

  void Pressed(plat::TObject* /*sender*/, plat::TMouseButton /*button*/, plat::TShiftState /*shift*/, int /*x*/,
               int /*y*/) {
    const std::int64_t now = Now();
    std::int64_t before = 0;
    if (read(times_, &before, sizeof before) != sizeof before) return;
    latencies.push_back(static_cast<double>(now - before) / 1e6);
    const char ack = 1;
    if (write(acks_, &ack, 1) != 1 || static_cast<int>(latencies.size()) == presses_) plat::Application->Terminate();
  }
  void Tick(plat::TObject* /*sender*/) { view->Redraw(); }

  ogl::TOGLView* view = nullptr;
  std::vector<double> latencies;

 private:
  int times_;
  int acks_;
  int presses_;
};

Measured* measured = nullptr;

void Body() {
  auto* form = new plat::TForm(plat::Application);
  form->SetCaption(kTitle);
  form->SetBounds(100, 80, 435, 300);
  measured->view = new ogl::TOGLView(form);
  measured->view->SetBounds(8, 8, 297, 249);
  measured->view->SetParent(form);
  measured->view->SetOnMouseDown(plat::TMouseEvent::Bind<&Measured::Pressed>(measured));
  auto* timer = new plat::TTimer(form);
  timer->SetInterval(10);
  timer->SetOnTimer(plat::TNotifyEvent::Bind<&Measured::Tick>(measured));
  form->Show();
  plat::Application->Run();
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc == 3 && std::string(argv[1]) == "--presses" ? std::atoi(argv[2]) : 200;
  int times[2];
  int acks[2];
  if (pipe(times) != 0 || pipe(acks) != 0) return 1;
  if (fork() == 0) Inject(times[1], acks[0], presses);
  Measured run(times[0], acks[1], presses);
  measured = &run;
  const int status = plat::RunApplication(&Body);
  if (status != 0 || run.latencies.size() != static_cast<std::size_t>(presses)) {
    std::fprintf(stderr, "ogl_input_latency: %zu of %d presses measured\n", run.latencies.size(), presses);
    return 1;
  }
  std::printf("press_to_handler_median_ms\t%.6g\n", bench::Median(run.latencies));
  std::printf("press_to_handler_p90_ms\t%.6g\n", bench::Percentile(run.latencies, 0.9));
  std::printf("press_to_handler_max_ms\t%.6g\n", bench::Percentile(run.latencies, 1.0));
  return 0;
}
