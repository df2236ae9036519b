// TOGLImGui's frame: ImGui's renderer for the view's context, the frame's size, its font at
// the form's resolution and its time, the program's windows, and their drawing over the rest
// of the view's frame.
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "FontLookup.h"
#include "ImGuiFont.h"
#include "OGLImGui.h"
#include "platform/Form.h"

namespace ogl {

namespace {

constexpr float kDesignPixelsPerInch = 96.0F;
// ImGui lays out a window it has not measured in its first frames; they are drawn at once so
// that the first picture the program shows holds its windows in place.
constexpr int kSettlingFrames = 3;
// The family of ImGui's text at other resolutions than 96 dpi, as the labels' is: fontconfig's nearest match.
constexpr const char* kFontFamily = "Sans";

float ScaleOf(const plat::TControl& view) {
  const plat::TControl* top = &view;
  while (top->Parent() != nullptr) top = top->Parent();
  const auto* form = dynamic_cast<const plat::TForm*>(top);
  return form == nullptr ? 1.0F : static_cast<float>(form->PixelsPerInch()) / kDesignPixelsPerInch;
}

}  // namespace

void TOGLImGui::StartRenderer(bool coreProfile) {
  // A core profile has GL 3.2 or later, which GLSL 1.50 needs.
  if (coreProfile) {
    ImGui_ImplOpenGL3_Init("#version 150");
    renderer_ = Renderer::openGL3;
  } else {
    ImGui_ImplOpenGL2_Init();
    renderer_ = Renderer::openGL2;
  }
}

void TOGLImGui::StopRenderer() {
  if (renderer_ == Renderer::openGL3) ImGui_ImplOpenGL3_Shutdown();
  if (renderer_ == Renderer::openGL2) ImGui_ImplOpenGL2_Shutdown();
  renderer_ = Renderer::none;
}

void TOGLImGui::ContextEnding(TOGLView& view) {
  if (renderer_ == Renderer::none) return;
  ImGui::SetCurrentContext(context_);
  view.Activate(true);
  StopRenderer();
}

// The renderer's texture is made from the atlas once; a new atlas needs a new texture.
void TOGLImGui::RemakeFontTexture() {
  if (renderer_ == Renderer::openGL3) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  } else {
    ImGui_ImplOpenGL2_DestroyFontsTexture();
    ImGui_ImplOpenGL2_CreateFontsTexture();
  }
}

// Text at the form's resolution: the binding's atlas rasterised at that size, built again when
// the form moves to a screen of another resolution. Fonts that the program added before the
// first frame are its own, and are scaled instead.
void TOGLImGui::FollowResolution(float scale) {
  ImGuiIO& io = ImGui::GetIO();
  if (fontScale_ == 0.0F) programFonts_ = !io.Fonts->Fonts.empty();
  if (programFonts_) {
    io.FontGlobalScale = scale;
  } else if (scale != fontScale_) {
    // The atlas forgets its texture when it is built again; before the renderer has made one,
    // its NewFrame makes it.
    const bool textureMade = io.Fonts->TexID != nullptr;
    imgui::BuildFontAtlas(*io.Fonts, scale, scale == 1.0F ? std::string() : text::FontFileFor(kFontFamily));
    if (textureMade) RemakeFontTexture();
  }
  fontScale_ = scale;
}

void TOGLImGui::NewFrame() {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(view_->ClientWidth()), static_cast<float>(view_->ClientHeight()));
  FollowResolution(ScaleOf(*view_));
  const auto now = std::chrono::steady_clock::now();
  constexpr float kFirstFrame = 1.0F / 60.0F;
  const float seconds = lastFrame_ ? std::chrono::duration<float>(now - *lastFrame_).count() : kFirstFrame;
  // ImGui refuses a frame that took no time.
  constexpr float kShortest = 1.0e-4F;
  io.DeltaTime = seconds > kShortest ? seconds : kShortest;
  lastFrame_ = now;
  input_.ApplyFrame(io);
  if (renderer_ == Renderer::openGL3) {
    ImGui_ImplOpenGL3_NewFrame();
  } else {
    ImGui_ImplOpenGL2_NewFrame();
  }
  ImGui::NewFrame();
}

void TOGLImGui::DrawHelper(const THelperFrame& frame) {
  ImGui::SetCurrentContext(context_);
  if (renderer_ == Renderer::none) StartRenderer(frame.coreProfile);
  NewFrame();
  if (onFrame_) onFrame_(*this);
  ImGui::Render();
  if (renderer_ == Renderer::openGL3) {
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  } else {
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
  }
  // Events that this frame could not tell apart go to the next one.
  if (!input_.Empty() || ImGui::GetFrameCount() < kSettlingFrames) AskFrame();
}

}  // namespace ogl
