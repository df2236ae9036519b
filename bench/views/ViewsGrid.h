// What the many-views programs share: the grid of N views (one form of N views, or one window
// of N viewports), each view's camera at its tick, the scene, and the figures a run prints.
#pragma once

namespace viewsbench {

inline constexpr int kViewWidth = 160;
inline constexpr int kViewHeight = 120;
inline constexpr float kViewAngle = 60.0F;
inline constexpr float kNear = 0.1F;
inline constexpr float kFar = 100.0F;

// Columns of the grid: 1, 2 or 4 for 1, 4 and 16 views.
int Columns(int views);
int Rows(int views);

// Each view's camera: its place, and its turn about Y at a tick (one degree a tick, from an
// angle of its own).
struct Pose {
  float x;
  float y;
  float z;
  float turn;
};
Pose CameraPose(int view, long tick);

// The background of a view, in bytes.
struct Colour {
  unsigned char red;
  unsigned char green;
  unsigned char blue;
};
Colour Background(int view);

// Six flat-coloured faces of a unit cube about the origin, in immediate mode.
void DrawCube();

// Reads the process's CPU time once ticking starts; Print adds the figures of the run since.
class RunFigures {
 public:
  void Start();
  void Tick() { ++ticks_; }
  void Frame() { ++frames_; }
  [[nodiscard]] long Ticks() const { return ticks_; }
  // One line: "ticks T frames F cpu_us C rss_kib R".
  void Print() const;

 private:
  long ticks_ = 0;
  long frames_ = 0;
  long startCpu_ = 0;
};

// The command line both programs take: --views N, --seconds S; --share for the views.
struct Options {
  int views = 16;
  double seconds = 5.0;
  bool share = false;
};
bool ReadOptions(int argc, char** argv, Options& options, bool shareAllowed);

}  // namespace viewsbench
