// The demo as a child process: started from its Windows path, waited for, ended if it is
// still running when the check is done.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class DemoProcess {
 public:
  // Starts `program`; Started() says whether that worked.
  explicit DemoProcess(const std::string& program);
  DemoProcess(const DemoProcess&) = delete;
  DemoProcess& operator=(const DemoProcess&) = delete;
  ~DemoProcess();

  bool Started() const { return process_.hProcess != nullptr; }
  bool Running() const;
  // The exit status once the process has ended within `timeoutMs`, else nothing.
  std::optional<DWORD> WaitForExit(DWORD timeoutMs);

 private:
  PROCESS_INFORMATION process_{};
};
