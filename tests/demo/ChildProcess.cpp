// Everything the child needs is prepared before fork, so that between fork and exec it only
// makes async-signal-safe calls.
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

// Runs one child program and keeps track of how it ends. The constructor builds the argument and
// environment arrays, opens the output file and forks; Running polls the child and stores its
// decoded result, and WaitForExit and the destructor both go through Running. A child can be
// reaped only once, so status_ keeps the outcome for later calls.
extern char** environ;

namespace demotest {
namespace {

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    const std::string name = variable.substr(0, variable.find('='));
    bool replaced = false;
    // The "=" is part of the comparison, so an override "PATH_X=1" leaves an inherited PATH alone.
    for (const std::string& o : overrides) replaced = replaced || o.compare(0, name.size() + 1, name + "=") == 0;
    if (!replaced) merged.push_back(variable);
  }
  merged.insert(merged.end(), overrides.begin(), overrides.end());
  return merged;
}

// The pointers lead into `strings`, which must stay alive and unchanged until exec; the closing
// null marks the array's end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Exit code 3 gives 3; death by SIGKILL gives -9.
int Decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status); }

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                           const std::string& outputPath) {
  std::vector<std::string> argumentStrings = arguments;
  std::vector<std::string> environmentStrings = MergedEnvironment(environment);
  const std::vector<char*> argv = Pointers(argumentStrings);
  const std::vector<char*> envp = Pointers(environmentStrings);
  const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (output < 0) throw std::runtime_error("cannot create " + outputPath);

  pid_ = fork();
  if (pid_ == 0) {
    // The copies made by dup2 do not inherit O_CLOEXEC, so they survive exec while `output` itself
    // closes.
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execvpe(argv[0], argv.data(), envp.data());
    // Unlike exit, _exit neither runs the parent's exit handlers nor flushes its copied stdio
    // buffers.
    _exit(127);
  }
  close(output);
  if (pid_ < 0) throw std::runtime_error(std::string("cannot fork: ") + std::strerror(errno));
}

ChildProcess::~ChildProcess() {
  if (Running()) {
    Signal(SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

bool ChildProcess::Running() {
  if (status_) return false;
  int status = 0;
  // With WNOHANG, waitpid returns 0 at once while the child still runs.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  status_ = Decode(status);
  return false;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Running()) {
    // Checked after Running, so even a zero timeout notices a child that has already ended.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return status_;
}

void ChildProcess::Signal(int signal) const { kill(pid_, signal); }

}  // namespace demotest
