// Reads strace's lines ("PID name(args) = result", split into "<unfinished ...>" and
// "<... name resumed>" halves when threads interleave, "---" signals and "+++" exits).
#include "FirstSwapTrace.h"

#include <cstdlib>
#include <sstream>
#include <utility>

namespace bench {
namespace {

struct Call {
  std::string name;
  std::string args;  // what follows the opening parenthesis, as far as the line shows it
};

bool OpensFile(const std::string& name) {
  return name == "open" || name == "openat" || name == "openat2" || name == "creat";
}

// The first quoted argument: the path of every call that opens a file.
std::string FirstString(const std::string& args) {
  const std::size_t open = args.find('"');
  const std::size_t close = open == std::string::npos ? open : args.find('"', open + 1);
  return close == std::string::npos ? std::string() : args.substr(open + 1, close - open - 1);
}

// The result after the last " = ", as a number; -1 for "?" or a line without one.
long ResultOf(const std::string& line) {
  const std::size_t equals = line.rfind(" = ");
  if (equals == std::string::npos) return -1;
  char* end = nullptr;
  const long value = std::strtol(line.c_str() + equals + 3, &end, 0);
  return end == line.c_str() + equals + 3 ? -1 : value;
}

long FirstNumber(const std::string& args) { return std::strtol(args.c_str(), nullptr, 10); }

class Reader {
 public:
  explicit Reader(std::string swapLog) : swapLog_(std::move(swapLog)) {}

  // False once the first swap's line is reached.
  bool Take(const std::string& line) {
    std::istringstream fields(line);
    long pid = 0;
    if (!(fields >> pid)) return true;
    std::string rest;
    std::getline(fields >> std::ws, rest);
    if (rest.rfind("<... ", 0) == 0) {
      Finish(TakePending(pid), rest);
      return true;
    }
    if (rest.rfind("---", 0) == 0 || rest.rfind("+++", 0) == 0) return true;
    return Begin(pid, rest);
  }

  FirstSwapTrace Done(bool reached) {
    trace_.reachedFirstSwap = reached;
    return trace_;
  }

 private:
  // A call, whole or its first half; false when it is the write of the first swap.
  bool Begin(long pid, const std::string& rest) {
    const std::size_t paren = rest.find('(');
    if (paren == std::string::npos) return true;
    const Call call{rest.substr(0, paren), rest.substr(paren + 1)};
    if (IsFirstSwap(call)) return false;
    if (!IsProbes(call)) {
      ++trace_.systemCalls;
      ++trace_.callsByName[call.name];
    }
    if (rest.find("<unfinished ...>") != std::string::npos) {
      pending_[pid] = call;
    } else {
      Finish(call, rest);
    }
    return true;
  }

  // The first half of a call whose second half has come; none when the trace began between them.
  Call TakePending(long pid) {
    auto node = pending_.extract(pid);
    return node.empty() ? Call{} : node.mapped();
  }

  bool IsProbes(const Call& call) const {
    if (OpensFile(call.name)) return FirstString(call.args) == swapLog_;
    return logFd_ >= 0 && call.name == "write" && FirstNumber(call.args) == logFd_;
  }

  bool IsFirstSwap(const Call& call) const {
    return IsProbes(call) && call.name == "write" && call.args.find(", \"1 ") != std::string::npos;
  }

  // A file opened is the program's, or the swap counter's log whose descriptor marks its writes.
  void Finish(const Call& call, const std::string& line) {
    if (!OpensFile(call.name)) return;
    const long fd = ResultOf(line);
    if (fd < 0) return;
    const std::string path = FirstString(call.args);
    if (path == swapLog_) {
      logFd_ = fd;
    } else {
      trace_.filesOpened.push_back(path);
    }
  }

  std::string swapLog_;
  long logFd_ = -1;
  std::map<long, Call> pending_;
  FirstSwapTrace trace_;
};

}  // namespace

FirstSwapTrace ReadUntilFirstSwap(std::istream& trace, const std::string& swapLog) {
  Reader reader(swapLog);
  std::string line;
  while (std::getline(trace, line)) {
    if (!reader.Take(line)) return reader.Done(true);
  }
  return reader.Done(false);
}

}  // namespace bench
