// Starting, watching and (only when a check gave up on it) ending the demo's process.
#include "DemoProcess.h"

#include <vector>

#include "RemoteLibrary.h"

// Runs a program with a library loaded before its own code starts: it is created suspended, given
// the library, then resumed. A failed load is only kept as text, and the program runs on without
// the hook. A zeroed process_ marks a failed start, which the other methods test first.
DemoProcess::DemoProcess(const std::string& program, const std::string& hookLibrary) {
  std::vector<char> commandLine(program.begin(), program.end());
  commandLine.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                     &process_) == FALSE) {
    process_ = PROCESS_INFORMATION{};
    return;
  }
  hookError_ = LoadLibraryInto(process_.hProcess, hookLibrary);
  ResumeThread(process_.hThread);
}

DemoProcess::~DemoProcess() {
  if (!Started()) return;
  if (Running()) {
    TerminateProcess(process_.hProcess, 99);
    // TerminateProcess only starts the ending, so this gives it up to 5 s to finish.
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool DemoProcess::Running() const { return Started() && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> DemoProcess::WaitForExit(DWORD timeoutMs) {
  // A program that never started and one still running at the timeout both give nothing.
  if (!Started() || WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD status = 0;
  if (GetExitCodeProcess(process_.hProcess, &status) == FALSE) return std::nullopt;
  return status;
}
