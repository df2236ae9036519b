// The GLFW program beside the views: one window of N viewports in the same grid, each cleared
// to its background and drawn through its own camera with the same projection and the same
// cube, all presented with one swap every 10 ms tick; after --seconds it prints its figures.
#include <GLFW/glfw3.h>

#include <cstdio>

#include "ViewportFrame.h"
#include "ViewsGrid.h"

int main(int argc, char** argv) {
  viewsbench::Options options;
  if (!viewsbench::ReadOptions(argc, argv, options, false)) return 2;
  if (glfwInit() == GLFW_FALSE) return 1;
  const int columns = viewsbench::Columns(options.views);
  const int width = columns * viewsbench::kViewWidth;
  const int height = viewsbench::Rows(options.views) * viewsbench::kViewHeight;
  GLFWwindow* window = glfwCreateWindow(width, height, "GLFW views", nullptr, nullptr);
  if (window == nullptr) return 1;
  glfwMakeContextCurrent(window);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  viewsbench::RunFigures figures;
  double next = glfwGetTime() + 0.01;
  figures.Start();
  while (static_cast<double>(figures.Ticks()) < options.seconds * 100.0 && glfwWindowShouldClose(window) == 0) {
    const double now = glfwGetTime();
    if (now < next) {
      glfwWaitEventsTimeout(next - now);
      continue;
    }
    next += 0.01;
    figures.Tick();
    for (int i = 0; i < options.views; ++i) {
      viewsbench::DrawViewport(i, columns, height, figures.Ticks());
      figures.Frame();
    }
    glfwSwapBuffers(window);
    glfwPollEvents();
  }
  figures.Print();
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
