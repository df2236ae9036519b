// The many-views programs' common parts (ViewsGrid.h).
#include "ViewsGrid.h"

#include <GL/gl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace viewsbench {
namespace {

long CpuMicroseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

// The resident set now, from /proc/self/status (VmRSS, in KiB).
long ResidentKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

struct Face {
  Colour colour;
  float corners[4][3];
};

constexpr Face kFaces[] = {
    {{220, 40, 40}, {{0.5F, -0.5F, -0.5F}, {0.5F, 0.5F, -0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, -0.5F, 0.5F}}},
    {{40, 200, 200}, {{-0.5F, -0.5F, 0.5F}, {-0.5F, 0.5F, 0.5F}, {-0.5F, 0.5F, -0.5F}, {-0.5F, -0.5F, -0.5F}}},
    {{40, 200, 40}, {{-0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, -0.5F}, {-0.5F, 0.5F, -0.5F}}},
    {{200, 200, 40}, {{-0.5F, -0.5F, -0.5F}, {0.5F, -0.5F, -0.5F}, {0.5F, -0.5F, 0.5F}, {-0.5F, -0.5F, 0.5F}}},
    {{40, 40, 220}, {{-0.5F, -0.5F, 0.5F}, {0.5F, -0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {-0.5F, 0.5F, 0.5F}}},
    {{160, 100, 40}, {{0.5F, -0.5F, -0.5F}, {-0.5F, -0.5F, -0.5F}, {-0.5F, 0.5F, -0.5F}, {0.5F, 0.5F, -0.5F}}},
};

}  // namespace

int Columns(int views) { return views >= 16 ? 4 : views >= 4 ? 2 : 1; }

int Rows(int views) { return (views + Columns(views) - 1) / Columns(views); }

Pose CameraPose(int view, long tick) {
  const auto column = static_cast<float>(view % 4);
  const auto row = static_cast<float>(view / 4);
  return {0.3F * (column - 1.5F), 0.2F * (row - 1.5F), 3.0F, static_cast<float>((view * 23 + tick) % 360)};
}

Colour Background(int view) {
  return {static_cast<unsigned char>(12 * view), 60, static_cast<unsigned char>(96 + 8 * view)};
}

void DrawCube() {
  glBegin(GL_QUADS);
  for (const Face& face : kFaces) {
    glColor3ub(face.colour.red, face.colour.green, face.colour.blue);
    for (const auto& corner : face.corners) glVertex3fv(corner);
  }
  glEnd();
}

void RunFigures::Start() {
  startCpu_ = CpuMicroseconds();
  ticks_ = 0;
  frames_ = 0;
}

void RunFigures::Print() const {
  std::printf("ticks %ld frames %ld cpu_us %ld rss_kib %ld\n", ticks_, frames_, CpuMicroseconds() - startCpu_,
              ResidentKib());
  std::fflush(stdout);
}

bool ReadOptions(int argc, char** argv, Options& options, bool shareAllowed) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option(argv[i]);
    if (option == "--views" && i + 1 < argc) {
      options.views = std::atoi(argv[++i]);
    } else if (option == "--seconds" && i + 1 < argc) {
      options.seconds = std::atof(argv[++i]);
    } else if (shareAllowed && option == "--share") {
      options.share = true;
    } else {
      std::fprintf(stderr, "usage: %s --views N --seconds S%s\n", argv[0], shareAllowed ? " [--share]" : "");
      return false;
    }
  }
  return options.views >= 1 && options.views <= 16 && options.seconds > 0;
}

}  // namespace viewsbench
