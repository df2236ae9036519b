// The models of the assimp-testmodels package, sorted, and what the viewer should make of
// each: which assimp refuses (with its reason), which hold nothing to draw, and for the rest
// the title the viewer's window should get.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace viewertest {

// The files under `folder` whose extension assimp claims, in path order.
std::vector<std::string> ModelFiles(const std::string& folder);

// `count` items spread evenly over `items` (all of them for a count of 0 or more than there are).
template <typename Item>
std::vector<Item> Sample(const std::vector<Item>& items, std::size_t count) {
  if (count == 0 || count >= items.size()) return items;
  std::vector<Item> sample;
  for (std::size_t i = 0; i < count; ++i) sample.push_back(items[i * items.size() / count]);
  return sample;
}

struct Expectation {
  std::string path;
  bool opens = false;
  std::string title;   // when it opens
  std::string reason;  // when it does not
};

// Reads `path` as the viewer does.
Expectation Expect(const std::string& path);

// The folder of the package's models (OGL_TEST_MODELS) and how many of them a run samples
// (the number in `variable`, OGL_TEST_MODEL_SAMPLE by default; 0 for all).
std::string ModelFolder();
std::size_t SampleSize(const char* variable = "OGL_TEST_MODEL_SAMPLE");

}  // namespace viewertest
