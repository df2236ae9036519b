// ogl_model_catalogue [FOLDER]: prints, for every model file under FOLDER (the test models'
// folder by default) that the viewer would refuse, the file and the reason, and the counts.
#include <cstdio>

#include "ModelCatalogue.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : viewertest::ModelFolder();
  int opens = 0;
  int refused = 0;
  for (const std::string& path : viewertest::ModelFiles(folder)) {
    const viewertest::Expectation expected = viewertest::Expect(path);
    if (expected.opens) {
      ++opens;
      continue;
    }
    ++refused;
    std::printf("%s: %s\n", path.substr(folder.size() + 1).c_str(), expected.reason.c_str());
  }
  std::printf("%d model files open, %d are refused\n", opens, refused);
  return 0;
}
