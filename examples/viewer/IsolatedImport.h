// Reading a model in a child process, so that no file can crash the viewer, hang it or take
// the machine's memory: assimp runs in a fork with a memory limit and a deadline, and only the
// viewer's own arrays come back, through a pipe.
#pragma once

#include <cstddef>
#include <string>

#include "Model.h"

namespace viewer {

struct ImportLimits {
  std::size_t mebibytes = 0;  // memory the import may add to what the viewer holds
  double seconds = 0.0;
};

// Half the machine's memory but at most 4096 MiB, and 60 s; OGL_VIEWER_IMPORT_MIB and
// OGL_VIEWER_IMPORT_SECONDS replace them. Raises std::invalid_argument for a value that is
// not a positive number.
ImportLimits ImportLimitsFromEnvironment();

// Raises LoadError: assimp's reason, the viewer's, "import used more than N MiB", "import
// took longer than N s", or how the import's process ended.
Model ReadModelIsolated(const std::string& path, const ImportLimits& limits);

}  // namespace viewer
