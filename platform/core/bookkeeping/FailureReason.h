// Why the last failed call of a GL driver failed, in the system's words, as LastErrorText
// gives it; a later success leaves it.
#pragma once

#include <string>
#include <utility>

namespace plat::core {

class FailureReason {
 public:
  // Keeps `reason` and gives `result`.
  template <class T>
  T Fail(std::string reason, T result) {
    reason_ = std::move(reason);
    return result;
  }
  [[nodiscard]] const std::string& LastError() const { return reason_; }

 private:
  std::string reason_;
};

}  // namespace plat::core
