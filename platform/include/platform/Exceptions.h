// The class library's exception types. Every error that the platform raises is one of these.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/Export.h"

namespace plat {

// The platform's general exception type.
class OGLSCENE_API Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A window description could not be read or applied; the message names entry, setting, line.
class OGLSCENE_API EReadError : public Exception {
 public:
  using Exception::Exception;
};

// A system resource (a timer, a window) could not be obtained.
class OGLSCENE_API EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

// A window system that the environment does not name at all (no WAYLAND_DISPLAY, no DISPLAY):
// a backend for it is passed over without a word when another can start.
class OGLSCENE_API EWindowSystemAbsent : public Exception {
 public:
  using Exception::Exception;
};

// CopyFrom/CopyTo between classes that cannot take each other's values.
class OGLSCENE_API EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An operation that the object's state does not allow (focusing a hidden control).
class OGLSCENE_API EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace plat
