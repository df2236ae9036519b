// The catalogue reads each sampled model with the viewer's own model code and limits, so
// that the expectation and the program agree on what assimp makes of the file.
#include "ModelCatalogue.h"

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cstdlib>
#include <filesystem>

#include "IsolatedImport.h"

namespace viewertest {

std::vector<std::string> ModelFiles(const std::string& folder) {
  const Assimp::Importer importer;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (!extension.empty() && importer.IsExtensionSupported(extension)) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

Expectation Expect(const std::string& path) {
  try {
    const viewer::Model model = viewer::ReadModelIsolated(path, viewer::ImportLimitsFromEnvironment());
    const std::string name = std::filesystem::path(path).filename().string();
    return {path, true, name + " - " + std::to_string(model.Triangles()) + " triangles", ""};
  } catch (const viewer::LoadError& error) {
    return {path, false, "", error.what()};
  }
}

std::string ModelFolder() {
  const char* folder = std::getenv("OGL_TEST_MODELS");
  return folder != nullptr && *folder != '\0' ? folder : "/usr/share/assimp/models";
}

std::size_t SampleSize(const char* variable) {
  const char* size = std::getenv(variable);
  return size != nullptr && *size != '\0' ? std::strtoul(size, nullptr, 10) : 0;
}

}  // namespace viewertest
