// The backend's connection: no display names the display it tried, a protocol error is
// reported and the program goes on, a window the server refuses gives the failure value,
// a lost connection ends the process with status 1.
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "BackendFixture.h"
#include "LosingClient.h"
#include "X11Backend.h"
#include "X11ErrorTrap.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"

extern char** environ;

// The X11 backend's own start, without the fall-back to the headless backend that the
// program's choice makes when no display can be opened.
namespace plat::x11 {
std::unique_ptr<Backend> Open();
}

namespace x11check {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using Clock = std::chrono::steady_clock;

// Sets DISPLAY for one test and puts the old value back.
class DisplayVariable {
 public:
  explicit DisplayVariable(const char* value) {
    if (const char* old = std::getenv("DISPLAY")) saved_ = old;
    if (value != nullptr) {
      setenv("DISPLAY", value, 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  ~DisplayVariable() {
    if (saved_) {
      setenv("DISPLAY", saved_->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  DisplayVariable(const DisplayVariable&) = delete;
  DisplayVariable& operator=(const DisplayVariable&) = delete;

 private:
  std::optional<std::string> saved_;
};

// The X11 backend's own message, not the choice among the backends built in (which tries
// Wayland first and names both).
std::string MessageOfCreation() {
  try {
    plat::x11::Open();
  } catch (const plat::Exception& error) {
    return error.what();
  }
  return "no exception";
}

// A display name that no server answers to. (Appended, not ":" + std::to_string(...): GCC 12
// at -O2 takes that for an overlapping memcpy, -Wrestrict, GCC bug 105651.)
std::string DeadDisplay() {
  for (int number = 4242;; ++number) {
    std::string name(1, ':');
    name += std::to_string(number);
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return name;
    XCloseDisplay(display);
  }
}

TEST(X11Connection, NoDisplayRaisesAnExceptionNamingTheDisplay) {
  const std::string dead = DeadDisplay();
  {
    const DisplayVariable variable(dead.c_str());
    EXPECT_EQ(MessageOfCreation(), "cannot open X display \"" + dead + "\"");
  }
  {
    const DisplayVariable variable(nullptr);
    EXPECT_EQ(MessageOfCreation(), "cannot open X display (DISPLAY is not set)");
  }
}

TEST_F(X11BackendTest, AFailedRequestNobodyWaitsForIsReportedAndTheLoopGoesOn) {
  StderrCapture errors;
  // The error of a request the backend made without a trap, as the server would send it.
  XErrorEvent error{};
  error.type = 0;
  error.display = observer_;
  error.resourceid = 0x123456;
  error.error_code = BadValue;
  error.request_code = 12;
  plat::x11::ErrorTrap::Handle(observer_, &error);
  CountingTimer timer;
  const plat::TimerId id = backend_->SetTimer(timer, 10);
  EXPECT_TRUE(backend_->ProcessNextMessage());
  EXPECT_EQ(timer.ticks, 1);
  backend_->KillTimer(id);
  EXPECT_THAT(errors.Text(), StartsWith("ogl: X error: BadValue"));
  EXPECT_THAT(errors.Text(), HasSubstr("request 12.0, resource 0x123456"));
}

TEST_F(X11BackendTest, FailedRequestsOnAWindowAnotherClientDestroyedAreNotReported) {
  RecordingSink form(*backend_, "Form1", journal_);
  const HWND top = CreateTopLevel(form);
  ShowAndWaitForPaint(form);
  StderrCapture errors;
  // Another client destroys the window behind the backend's back; moving it then fails.
  XDestroyWindow(observer_, top);
  XSync(observer_, False);
  backend_->MoveNativeWindow(top, 10, 10, 100, 100);
  EXPECT_TRUE(RunUntil([&] { return form.handle == 0 || !journal_.empty(); }));
  RunUntil([] { return false; }, 200ms);
  EXPECT_EQ(errors.Text(), "");
  EXPECT_EQ(backend_->GetClientRect(top), plat::TRect{}) << "the backend forgot the window";
}

TEST_F(X11BackendTest, AWindowTheServerRefusesGivesZeroAndNoDiagnostic) {
  RecordingSink form(*backend_, "Form1", journal_);
  RecordingSink view(*backend_, "GL1", journal_);
  const HWND top = CreateTopLevel(form);
  WaitUntilOnServer(top);
  // Another client destroys the parent before the backend has heard: the server refuses
  // the child that the backend still believes it can make.
  XDestroyWindow(observer_, top);
  XSync(observer_, False);
  StderrCapture errors;
  journal_.clear();
  EXPECT_EQ(CreateChild(top, view, {8, 8, 305, 257}, plat::CS_OWNDC), 0U);
  EXPECT_TRUE(journal_.empty()) << "nothing was created";
  EXPECT_EQ(errors.Text(), "") << "the refusal is the failure value, not a diagnostic";
}

TEST(X11Refusal, AControlWhoseWindowIsRefusedRaisesWhereItAskedForIt) {
  plat::InstallBackend(plat::CreateSystemBackend());
  auto* form = new plat::TForm(nullptr);
  auto* control = new plat::TWinControl(form);
  control->SetName("Child");
  control->SetParent(form);
  const HWND top = form->Handle();
  {
    const xprobe::Connection other;
    XDestroyWindow(other.display(), top);
    XSync(other.display(), False);
  }
  try {
    control->HandleNeeded();
    ADD_FAILURE() << "no error";
  } catch (const plat::EOutOfResources& error) {
    EXPECT_STREQ(error.what(), "Error creating window for Child");
  }
  EXPECT_FALSE(control->HandleAllocated());
  plat::Free(form);
  plat::InstallBackend(nullptr);
}

// Starts this program as the losing client; its standard error goes into `errors`.
pid_t StartLosingClient(int& errors) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  std::string path = ProgramPath();
  std::string argument(kLosingClientArgument);
  char* argv[] = {path.data(), argument.data(), nullptr};
  pid_t child = -1;
  if (posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  errors = ends[0];
  return child;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

TEST_F(X11BackendTest, LostConnectionEndsTheProcessWithStatusOne) {
  int errors = -1;
  const pid_t child = StartLosingClient(errors);
  ASSERT_GT(child, 0);
  Window window = None;
  const auto deadline = Clock::now() + 5s;
  while (window == None && Clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
    window = FindTopLevel(observer_, std::string(kLosingClientTitle));
  }
  int status = 0;
  if (window == None) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    close(errors);
    FAIL() << "the losing client's window never appeared";
  }
  // Cuts the client's connection, as a server that goes away would.
  XKillClient(observer_, window);
  XSync(observer_, False);

  pid_t ended = 0;
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline + 5s) {
    std::this_thread::sleep_for(10ms);
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    close(errors);
    FAIL() << "the client hung after losing its connection";
  }
  const std::string written = ReadAll(errors);
  close(errors);
  ASSERT_TRUE(WIFEXITED(status)) << "the client did not exit normally; it wrote: " << written;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_THAT(written, StartsWith("ogl: lost the connection to X display " + std::string(std::getenv("DISPLAY"))));
}

}  // namespace
}  // namespace x11check
