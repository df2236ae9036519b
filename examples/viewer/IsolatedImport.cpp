// The import's child: limits set, ImportModel run, the answer written; the parent reads it
// while watching the clock and the child's resident memory, and kills the child at a limit.
#include "IsolatedImport.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "ModelImport.h"
#include "ModelPipe.h"

namespace viewer {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMebibyte = std::size_t{1} << 20;
constexpr std::size_t kMostMebibytes = 4096;
constexpr double kDefaultSeconds = 60.0;
// A sanitizer reserves terabytes of address space up front: a limit on it would then
// stop nothing, so the watch of resident memory alone holds the line.
constexpr std::size_t kLargestLimitedSpace = std::size_t{1} << 40;
constexpr std::chrono::milliseconds kWatchInterval{20};

// What the failed allocation reports; written before the fork, since the handler must not
// allocate.
char theMemoryReason[96];
int theAnswerPipe = -1;

void AnswerOutOfMemory() {
  SendFailure(theAnswerPipe, theMemoryReason);
  _exit(0);
}

// The first two fields of statm, in bytes: the address space and the resident set.
std::pair<std::size_t, std::size_t> MemoryOf(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  std::size_t space = 0;
  std::size_t resident = 0;
  statm >> space >> resident;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return {space * page, resident * page};
}

void LimitAddressSpace(std::size_t bytes) {
  const std::size_t space = MemoryOf(getpid()).first;
  if (space == 0 || space > kLargestLimitedSpace) return;
  const rlimit limit{space + bytes, space + bytes};
  setrlimit(RLIMIT_AS, &limit);
}

[[noreturn]] void RunImport(int answer, const std::string& path, const ImportLimits& limits, pid_t viewer) {
  // Ends with the viewer, even when the viewer went before the request was made.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != viewer) _exit(1);
  theAnswerPipe = answer;
  std::set_new_handler(AnswerOutOfMemory);
  LimitAddressSpace(limits.mebibytes * kMebibyte);
  try {
    SendModel(answer, ImportModel(path));
  } catch (const std::bad_alloc&) {
    AnswerOutOfMemory();
  } catch (const std::exception& error) {
    SendFailure(answer, error.what());
  }
  _exit(0);
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// Kills the child at a limit; the caller reaps it.
class ImportWatch {
 public:
  ImportWatch(pid_t child, int answer, const ImportLimits& limits)
      : child_(child),
        answer_(answer),
        limits_(limits),
        baseline_(MemoryOf(getpid()).second),
        deadline_(Clock::now() +
                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.seconds))) {}

  // Returns once the answer can be read; raises LoadError at a limit.
  void AwaitAnswer() const {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
      if (left.count() <= 0) Stop("import took longer than " + SecondsText(limits_.seconds) + " s");
      pollfd ready{answer_, POLLIN, 0};
      const int woken = poll(&ready, 1, static_cast<int>(std::min(left, kWatchInterval).count()));
      if (MemoryOf(child_).second > baseline_ + limits_.mebibytes * kMebibyte) Stop(theMemoryReason);
      if (woken > 0) return;
    }
  }

 private:
  [[noreturn]] void Stop(const std::string& reason) const {
    kill(child_, SIGKILL);
    throw LoadError(reason);
  }

  pid_t child_;
  int answer_;
  ImportLimits limits_;
  std::size_t baseline_;
  Clock::time_point deadline_;
};

// Why a child that gave no answer ended.
std::string EndOf(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return std::string("the import crashed (SIG") + sigabbrev_np(signal) + ": " + strsignal(signal) + ")";
  }
  return "the import ended with status " + std::to_string(WEXITSTATUS(status)) + " without an answer";
}

int Reap(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

Model Receive(pid_t child, int answer, const ImportLimits& limits) {
  const ImportWatch watch(child, answer, limits);
  try {
    Model model = ReceiveModel(
        answer, [&watch] { watch.AwaitAnswer(); }, limits.mebibytes * kMebibyte);
    kill(child, SIGKILL);
    Reap(child);
    return model;
  } catch (const LoadError&) {
    Reap(child);
    throw;
  } catch (const BrokenMessage& broken) {
    const int status = Reap(child);
    throw LoadError(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? broken.what() : EndOf(status));
  }
}

double PositiveNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (*end != '\0' || !(value > 0.0) || value > 1e9) {
    throw std::invalid_argument(std::string(name) + " must be a positive number, not \"" + text + "\"");
  }
  return value;
}

}  // namespace

ImportLimits ImportLimitsFromEnvironment() {
  const auto memory =
      static_cast<std::size_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t fallback = std::min(memory / 2 / kMebibyte, kMostMebibytes);
  ImportLimits limits;
  limits.mebibytes = static_cast<std::size_t>(PositiveNumber("OGL_VIEWER_IMPORT_MIB", static_cast<double>(fallback)));
  limits.seconds = PositiveNumber("OGL_VIEWER_IMPORT_SECONDS", kDefaultSeconds);
  return limits;
}

Model ReadModelIsolated(const std::string& path, const ImportLimits& limits) {
  std::snprintf(theMemoryReason, sizeof theMemoryReason, "import used more than %zu MiB", limits.mebibytes);
  const pid_t viewer = getpid();
  int ends[2];
  if (pipe(ends) != 0) throw LoadError(std::string("no pipe for the import: ") + std::strerror(errno));
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(ends[0]);
    close(ends[1]);
    throw LoadError(std::string("no process for the import: ") + std::strerror(error));
  }
  if (child == 0) {
    close(ends[0]);
    RunImport(ends[1], path, limits, viewer);
  }
  close(ends[1]);
  try {
    Model model = Receive(child, ends[0], limits);
    close(ends[0]);
    return model;
  } catch (...) {
    close(ends[0]);
    throw;
  }
}

}  // namespace viewer
