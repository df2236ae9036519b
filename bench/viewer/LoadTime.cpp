// ogl_viewer_loadtime FILE [ROUNDS]: the viewer's reading of a model beside assimp's own
// import of it with the same steps, in alternating rounds; prints the medians and the ratio.
#include <algorithm>
#include <assimp/Importer.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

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
  if (importer.ReadFile(path, viewer::ImportFlags()) == nullptr) std::exit(1);
  return Seconds(begin);
}

double ViewerLoad(const char* path) {
  const Clock::time_point begin = Clock::now();
  const viewer::Model model = viewer::ImportModel(path);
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
