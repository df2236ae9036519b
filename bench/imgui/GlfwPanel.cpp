// ogl_glfw_panel FILE: the viewer's panel over the model the way oglview --orbit --panel
// shows it, on GLFW and Dear ImGui's own GLFW and OpenGL 2 backends: an 800 by 600 window,
// the same reading and drawing code, the same camera turning by half a degree on every
// 10 ms tick, one frame a tick with the panel built by the viewer's own code. GLFW finds
// glXSwapBuffers in the library it opens, where a preloaded swap counter does not see it, so
// the program logs its swaps itself, to the same log (OGL_SWAP_LOG) in the same form.
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <cstdint>
#include <cstdio>

#include "ModelImport.h"
#include "ModelPanel.h"
#include "OrbitFrame.h"
#include "SwapLog.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kTick = 0.01;

void Frame(GLFWwindow* window, const viewer::Model& model, const viewerbench::Orbit& orbit, viewer::PanelState& panel) {
  ImGui_ImplOpenGL2_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
  panel = viewer::BuildModelPanel(model, panel, 1.0F);
  ImGui::Render();
  int width = 0;
  int height = 0;
  glfwGetFramebufferSize(window, &width, &height);
  viewerbench::DrawFrame(model, orbit, width, height);
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
  glfwSwapBuffers(window);
}

void Loop(GLFWwindow* window, const viewer::Model& model) {
  viewerbench::Orbit orbit = viewerbench::FitTo(model.Box());
  viewer::PanelState panel;
  std::uint64_t swaps = 0;
  double due = glfwGetTime();
  while (glfwWindowShouldClose(window) == 0) {
    const double now = glfwGetTime();
    if (now < due) {
      glfwWaitEventsTimeout(due - now);
      continue;
    }
    glfwPollEvents();
    due += kTick * (static_cast<int>((now - due) / kTick) + 1);
    Frame(window, model, orbit, panel);
    swapcounter::TheLog().Record(++swaps, swapcounter::MonotonicNanoseconds());
    orbit.yaw += 0.5;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ogl_glfw_panel FILE\n");
    return 2;
  }
  const viewer::Model model = viewer::ImportModel(argv[1]);
  if (glfwInit() == GLFW_FALSE) return 1;
  GLFWwindow* window = glfwCreateWindow(kWidth, kHeight, "ogl_glfw_panel", nullptr, nullptr);
  if (window == nullptr) return 1;
  glfwMakeContextCurrent(window);
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  viewer::StylePanel(1.0F);
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL2_Init();
  Loop(window, model);
  ImGui_ImplOpenGL2_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
