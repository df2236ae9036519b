// A scoped trap of X protocol errors: requests made while it exists that the server refuses
// are recorded in it instead of being reported, so that the request that made something can
// give the failure value the seam promises.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace plat::x11 {

class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  // Waits until the server has answered every request made so far; true when one failed.
  [[nodiscard]] bool Failed();
  // The server's text for the first refused request.
  [[nodiscard]] const std::string& ErrorText() const { return text_; }

  // The protocol-error handler of the backend's connection: the innermost trap takes the
  // error; without a trap it goes to the diagnostic channel.
  static int Handle(Display* display, XErrorEvent* error);

 private:
  Display* display_;
  ErrorTrap* outer_;
  bool failed_ = false;
  std::string text_;
};

}  // namespace plat::x11
