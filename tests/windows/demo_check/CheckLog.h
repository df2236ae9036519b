// The outcome of each check, one line apiece, and the closing count.
#pragma once

#include <string>

class CheckLog {
 public:
  // Records one check; returns `passed` so that callers can stop on a failure.
  bool Check(bool passed, const std::string& what);
  void Skip(const std::string& what, const std::string& why);
  // Prints "N passed, M failed" (", K skipped") and gives the process exit status.
  int Finish() const;

 private:
  int passed_ = 0;
  int failed_ = 0;
  int skipped_ = 0;
};
