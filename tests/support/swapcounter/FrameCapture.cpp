// Reads the viewport of the back buffer with the context's own pixel state saved and put
// back, so that the program under test draws its next frame exactly as it would unobserved.
#include "FrameCapture.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace swapcounter {
namespace {

void WritePpm(const std::string& path, int width, int height, const std::vector<unsigned char>& bottomUp) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "ogl_swapcounter: cannot write %s\n", path.c_str());
    return;
  }
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  const auto rowBytes = static_cast<std::size_t>(width) * 3;
  // OpenGL's rows run bottom to top, a PPM's top to bottom.
  for (int row = height - 1; row >= 0; --row) {
    std::fwrite(bottomUp.data() + static_cast<std::size_t>(row) * rowBytes, 1, rowBytes, file);
  }
  std::fclose(file);
}

}  // namespace

std::set<std::uint64_t> ParseSwapNumbers(const std::string& list) {
  std::set<std::uint64_t> swaps;
  std::stringstream entries(list);
  std::string entry;
  while (std::getline(entries, entry, ',')) {
    char* end = nullptr;
    const unsigned long long number = std::strtoull(entry.c_str(), &end, 10);
    if (!entry.empty() && *end == '\0' && number > 0) swaps.insert(number);
  }
  return swaps;
}

FrameCapture::FrameCapture() {
  if (const char* list = std::getenv("OGL_CAPTURE_FRAMES")) swaps_ = ParseSwapNumbers(list);
  const char* directory = std::getenv("OGL_CAPTURE_DIR");
  directory_ = directory != nullptr && *directory != '\0' ? directory : ".";
}

void FrameCapture::BeforeSwap(std::uint64_t swap) const {
  if (!Chosen(swap)) return;
  GLint viewport[4] = {};
  GLint readBuffer = GL_BACK;
  GLint packAlignment = 4;
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
  const int width = viewport[2];
  const int height = viewport[3];
  if (width <= 0 || height <= 0) return;

  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(viewport[0], viewport[1], width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
  glReadBuffer(static_cast<GLenum>(readBuffer));

  WritePpm(directory_ + "/frame-" + std::to_string(swap) + ".ppm", width, height, pixels);
}

}  // namespace swapcounter
