// Prints each check as it is made, so that a hang shows how far the run got.
#include "CheckLog.h"

#include <cstdio>

bool CheckLog::Check(bool passed, const std::string& what) {
  std::printf("%s: %s\n", passed ? "ok" : "FAILED", what.c_str());
  std::fflush(stdout);
  ++(passed ? passed_ : failed_);
  return passed;
}

void CheckLog::Skip(const std::string& what, const std::string& why) {
  std::printf("skipped: %s (%s)\n", what.c_str(), why.c_str());
  std::fflush(stdout);
  ++skipped_;
}

int CheckLog::Finish() const {
  if (skipped_ > 0) {
    std::printf("demo_check: %d passed, %d failed, %d skipped\n", passed_, failed_, skipped_);
  } else {
    std::printf("demo_check: %d passed, %d failed\n", passed_, failed_);
  }
  return failed_ == 0 ? 0 : 1;
}
