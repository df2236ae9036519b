// A scoped trap of X protocol errors: requests made while it exists that the server refuses
// are recorded in it instead of being reported, so that the request that made something can
// give the failure value the seam promises. Errors that no trap takes wait until the events
// read with them have been handled, so that errors about a window another client destroyed
// (which that client may do at any moment) can be told from the others.
#pragma once

#include <string>
#include <vector>

#include "XlibCalls.h"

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

  // Makes Handle the protocol-error handler of `ours`; the errors of other connections in
  // the process (a host toolkit's) go on to the handler that was there before.
  static void Install(Display* ours);
  // The protocol-error handler of the backend's connection: the innermost trap takes the
  // error; without a trap it is kept for TakeUntrapped.
  static int Handle(Display* display, XErrorEvent* error);

  struct Untrapped {
    XID resource = 0;
    std::string text;
  };
  // The errors that no trap took since the last call, in the order they came.
  static std::vector<Untrapped> TakeUntrapped();

 private:
  Display* display_;
  ErrorTrap* outer_;
  bool failed_ = false;
  std::string text_;
};

}  // namespace plat::x11
