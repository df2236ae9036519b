// The demo as a child process: started from its Windows path with the frame hook loaded
// into it, waited for, ended if it is still running when the check is done.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class DemoProcess {
 public:
  // Starts `program` suspended, loads `hookLibrary` into it, then lets it run; Started()
  // says whether it runs, HookError() what kept the library out (empty when it is in).
  DemoProcess(const std::string& program, const std::string& hookLibrary);
  DemoProcess(const DemoProcess&) = delete;
  DemoProcess& operator=(const DemoProcess&) = delete;
  ~DemoProcess();

  bool Started() const { return process_.hProcess != nullptr; }
  const std::string& HookError() const { return hookError_; }
  bool Running() const;
  // The exit status once the process has ended within `timeoutMs`, else nothing.
  std::optional<DWORD> WaitForExit(DWORD timeoutMs);

 private:
  PROCESS_INFORMATION process_{};
  std::string hookError_;
};
