// The model handed from the import's process to the viewer's through a pipe: either the
// reason the import failed, or the meshes' arrays as they lie in memory. The receiving side
// checks every count and index, so that a child that went wrong cannot make it draw out of
// bounds.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "Model.h"

namespace viewer {

// Each writes one whole message; false when the pipe will not take it. Neither allocates.
bool SendModel(int fd, const Model& model);
bool SendFailure(int fd, const char* reason);

// Raised when the pipe ends before a whole message or holds one that makes no sense.
class BrokenMessage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one message: the model, or LoadError with the failure's reason. `awaitData` is
// called before each read and returns once the descriptor can be read (or raises); the
// arrays may hold at most `byteLimit` bytes in all.
Model ReceiveModel(int fd, const std::function<void()>& awaitData, std::size_t byteLimit);

}  // namespace viewer
