// ogl_viewer_loadtime FILE [ROUNDS]: the viewer's reading of a model (in its child process,
// as oglview reads it) beside assimp's own import of it with the same steps plus assimp's
// own joining of vertices and smooth normals, the work the viewer does itself, in
// alternating rounds; prints the medians and the ratio.
#include <assimp/postprocess.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "IsolatedImport.h"
#include "ModelImport.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Seconds(Clock::time_point begin) { return std::chrono::duration<double>(Clock::now() - begin).count(); }

double ImportOnly(const char* path) {
  const Clock::time_point begin = Clock::now();
  Assimp::Importer importer;
  viewer::PrepareImporter(importer);
  const unsigned flags = viewer::ImportFlags() | aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals;
  if (importer.ReadFile(path, flags) == nullptr) std::exit(1);
  return Seconds(begin);
}

double ViewerLoad(const char* path) {
  const Clock::time_point begin = Clock::now();
  const viewer::Model model = viewer::ReadModelIsolated(path, viewer::ImportLimitsFromEnvironment());
  return Seconds(begin);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ogl_viewer_loadtime FILE [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  std::vector<double> assimp;
  std::vector<double> viewer;
  for (int i = 0; i < rounds; ++i) {
    assimp.push_back(ImportOnly(argv[1]));
    viewer.push_back(ViewerLoad(argv[1]));
  }
  std::printf("load_assimp_s\t%.4f\nload_viewer_s\t%.4f\nload_ratio\t%.4f\n", Median(assimp), Median(viewer),
              Median(viewer) / Median(assimp));
  return 0;
}
