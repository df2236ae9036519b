// The probe's run: posix_spawn with its output on a pipe, lines read with poll().
#include "ProbeRun.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>

// Runs a child program with its standard output on a pipe and splits what it prints into lines.
// WaitFor and Drain both go through ReadSome, which polls, reads once and stores finished lines in
// lines_; end of output sets ended_, which stops their loops. The destructor terminates the child
// and reaps it.
extern char** environ;

namespace inputprobe {

ProbeRun::ProbeRun(const std::string& program, const std::vector<std::string>& environment) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
  std::vector<std::string> variables(environment);
  // The given entries come first, so a lookup that stops at the first match finds them before an
  // inherited variable of the same name.
  for (char** v = environ; *v != nullptr; ++v) variables.emplace_back(*v);
  std::vector<char*> envp;
  // Pointers are taken only once variables is complete, since its growth could move the strings.
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  const int failed = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // With this copy of the write end open, read would never report end of output.
  close(ends[1]);
  output_ = ends[0];
  if (failed != 0) throw std::runtime_error("cannot start " + program);
}

ProbeRun::~ProbeRun() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  close(output_);
}

bool ProbeRun::WaitFor(const std::string& line, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ended_ && std::find(lines_.begin(), lines_.end(), line) == lines_.end()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The check also keeps a negative timeout from poll, which would wait without limit.
    if (left.count() <= 0 || !ReadSome(left)) return false;
  }
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

void ProbeRun::Drain(std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  while (!ended_) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    ReadSome(left);
  }
}

bool ProbeRun::ReadSome(std::chrono::milliseconds timeout) {
  pollfd ready{output_, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) return false;
  std::array<char, 4096> buffer{};
  const ssize_t got = read(output_, buffer.data(), buffer.size());
  if (got <= 0) {
    ended_ = true;
    return false;
  }
  partial_.append(buffer.data(), static_cast<std::size_t>(got));
  // One read may hold several lines or part of one: "ab\ncd" stores "ab" and keeps "cd" until its
  // newline comes.
  for (auto end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
    lines_.push_back(partial_.substr(0, end));
    partial_.erase(0, end + 1);
  }
  return true;
}

}  // namespace inputprobe
