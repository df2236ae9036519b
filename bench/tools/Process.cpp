// Starting, watching and reaping a measured program.
#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace bench {

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  if (argv.empty()) throw std::runtime_error("no program to start");
  // The child writes its exec time into the pipe; the pipe closes on a successful exec, and
  // carries errno when the exec fails.
  int channel[2];
  // O_CLOEXEC closes the child's write end at a successful exec, so the parent's second read then
  // sees end of file instead of an errno.
  if (pipe2(channel, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  std::vector<char*> args;
  // The pointers borrow the strings of argv, which outlive the exec; execv needs the null entry
  // that ends the list.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(channel[0]);
    // putenv keeps the pointer rather than a copy, which holds here because the child's strings
    // stay untouched until the exec.
    for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
    const std::int64_t at = MonotonicNanoseconds();
    if (write(channel[1], &at, sizeof at) != sizeof at) _exit(127);
    execv(args[0], args.data());
    const int error = errno;
    if (write(channel[1], &error, sizeof error) != sizeof error) _exit(127);
    _exit(127);
  }
  // The parent drops its own write end before reading; otherwise the second read would block for
  // good after a successful exec.
  close(channel[1]);
  const bool gotTime = read(channel[0], &execAt_, sizeof execAt_) == sizeof execAt_;
  int error = 0;
  const bool failed = read(channel[0], &error, sizeof error) == sizeof error;
  close(channel[0]);
  if (!gotTime || failed) {
    // Reaps the child here, since the destructor does not run when the constructor throws.
    Wait();
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  }
}

Process::~Process() {
  if (pid_ > 0) {
    Kill();
    Wait();
  }
}

bool Process::Running() const {
  if (pid_ <= 0) return false;
  // Zeroed because si_pid tells the cases apart: 0 while the child still runs, its pid once it has
  // exited.
  siginfo_t info{};
  // Looks without reaping: the exit is collected by Wait, with the resource use.
  return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

std::int64_t Process::CpuNanoseconds() const {
  clockid_t clock{};
  timespec used{};
  if (clock_getcpuclockid(pid_, &clock) != 0 || clock_gettime(clock, &used) != 0) return -1;
  return static_cast<std::int64_t>(used.tv_sec) * 1'000'000'000 + used.tv_nsec;
}

std::int64_t Process::MainThreadCpuNanoseconds() const {
  // The first field of schedstat is the time the thread ran.
  std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/schedstat");
  // Stays -1 when the file cannot be opened.
  long long ran = -1;
  schedstat >> ran;
  return ran;
}

long Process::MainThreadVoluntarySwitches() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/status");
  std::string line;
  const std::string key = "voluntary_ctxt_switches:";
  while (std::getline(status, line)) {
    // Matching from the start of the line passes over nonvoluntary_ctxt_switches, which contains
    // the same key.
    if (line.starts_with(key)) return std::stol(line.substr(key.size()));
  }
  return -1;
}

std::string Process::MainThreadSyscall() const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/syscall");
  std::string line;
  std::getline(file, line);
  return line;
}

Exit Process::Wait() {
  Exit result;
  if (pid_ <= 0) return result;
  int status = 0;
  rusage usage{};
  // A signal handled by this process can interrupt the wait, so it is resumed.
  while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.exitedAt = MonotonicNanoseconds();
  // An exit with 3 gives 3; a death by SIGKILL gives -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakResidentKiB = usage.ru_maxrss;
  // Marks the process as reaped: a later Wait returns a default Exit, and Kill cannot hit a new
  // process that was given the same pid.
  pid_ = -1;
  return result;
}

// Only sends the signal; Wait must still follow to reap the process.
void Process::Kill() {
  if (pid_ > 0) kill(pid_, SIGKILL);
}

}  // namespace bench
