// A compositing manager reduced to what frame pacing sees of one: it owns the screen's
// _NET_WM_CM_S0 selection, says that it supports _NET_WM_FRAME_DRAWN (through
// _NET_SUPPORTING_WM_CHECK and _NET_SUPPORTED on the root), and once per "repaint" of
// --period-ms reads the extended sync counter of every top-level window that set
// _NET_WM_SYNC_REQUEST_COUNTER; a frame finished since the last repaint (an even value it has
// not answered) is answered with _NET_WM_FRAME_DRAWN and _NET_WM_FRAME_TIMINGS (or only the
// one --only names), --delay-ms later, or never with --silent. Runs until it is killed.
//
//   ogl_fake_compositor [--period-ms N] [--delay-ms N] [--only MESSAGE] [--silent]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::chrono::milliseconds period{16};
  std::chrono::milliseconds delay{0};
  bool silent = false;
  const char* only = nullptr;  // the one message type sent, or both
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--silent") == 0) options.silent = true;
    if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) options.only = argv[++i];
    if (std::strcmp(argv[i], "--period-ms") == 0 && i + 1 < argc)
      options.period = std::chrono::milliseconds(std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--delay-ms") == 0 && i + 1 < argc)
      options.delay = std::chrono::milliseconds(std::atoi(argv[++i]));
  }
  return options;
}

// Windows and counters go away under it as clients end; a compositor carries on.
int IgnoreErrors(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

void SetWindowProperty(Display* display, Window on, Atom property, Atom type, const long* values, int count) {
  XChangeProperty(display, on, property, type, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(values),
                  count);
}

struct Answer {
  Clock::time_point due;
  Window window;
  std::int64_t frame;
};

class Compositor {
 public:
  Compositor(Display* display, const Options& options) : display_(display), options_(options) {}

  void Announce() {
    const Window root = DefaultRootWindow(display_);
    self_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
    const long self = static_cast<long>(self_);
    SetWindowProperty(display_, self_, Intern(display_, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, &self, 1);
    SetWindowProperty(display_, root, Intern(display_, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, &self, 1);
    const long supported = static_cast<long>(Intern(display_, "_NET_WM_FRAME_DRAWN"));
    SetWindowProperty(display_, root, Intern(display_, "_NET_SUPPORTED"), XA_ATOM, &supported, 1);
    // Last: a client that sees the selection's owner finds the rest in place.
    XSetSelectionOwner(display_, Intern(display_, "_NET_WM_CM_S0"), self_, CurrentTime);
    XSync(display_, False);
  }

  [[noreturn]] void Run() {
    for (Clock::time_point next = Clock::now();; next += options_.period) {
      std::this_thread::sleep_until(next);
      Repaint();
      SendDue();
    }
  }

 private:
  // The extended counter of every top-level window that has one.
  std::map<Window, XSyncCounter> Counters() {
    std::map<Window, XSyncCounter> counters;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return counters;
    for (unsigned i = 0; i < count; ++i) {
      if (const XSyncCounter counter = ExtendedCounter(children[i]); counter != 0) counters[children[i]] = counter;
    }
    if (children != nullptr) XFree(children);
    return counters;
  }

  XSyncCounter ExtendedCounter(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XSyncCounter counter = 0;
    if (XGetWindowProperty(display_, window, Intern(display_, "_NET_WM_SYNC_REQUEST_COUNTER"), 0, 2, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        format == 32 && count == 2) {
      counter = static_cast<XSyncCounter>(reinterpret_cast<const long*>(data)[1]);
    }
    if (data != nullptr) XFree(data);
    return counter;
  }

  void Repaint() {
    for (const auto& [window, counter] : Counters()) {
      XSyncValue value{};
      if (XSyncQueryCounter(display_, counter, &value) == 0) continue;
      const std::int64_t frame = (static_cast<std::int64_t>(value.hi) << 32) | value.lo;
      std::int64_t& answered = answered_[window];
      if (frame % 2 != 0 || frame <= answered) continue;
      answered = frame;
      if (!options_.silent) answers_.push_back(Answer{Clock::now() + options_.delay, window, frame});
    }
  }

  void SendDue() {
    while (!answers_.empty() && answers_.front().due <= Clock::now()) {
      const Answer answer = answers_.front();
      answers_.pop_front();
      for (const char* type : {"_NET_WM_FRAME_DRAWN", "_NET_WM_FRAME_TIMINGS"}) {
        if (options_.only == nullptr || std::strcmp(options_.only, type) == 0) Send(answer, type);
      }
    }
    XFlush(display_);
  }

  void Send(const Answer& answer, const char* type) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = answer.window;
    event.xclient.message_type = Intern(display_, type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(answer.frame & 0xFFFFFFFF);
    event.xclient.data.l[1] = static_cast<long>(answer.frame >> 32);
    // An empty mask sends it to the client that made the window.
    XSendEvent(display_, answer.window, False, 0, &event);
  }

  Display* display_;
  Options options_;
  Window self_ = 0;
  std::map<Window, std::int64_t> answered_;
  std::deque<Answer> answers_;
};

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  XSetErrorHandler(IgnoreErrors);
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (XSyncQueryExtension(display, &event, &error) == 0 || XSyncInitialize(display, &major, &minor) == 0) return 1;
  Compositor compositor(display, ReadOptions(argc, argv));
  compositor.Announce();
  compositor.Run();
}
