// The ImGui example's window: the components joined in the constructor, and the ImGui window
// built each frame.
#include "ImGuiForm.h"

#include <imgui.h>

#include <cstdio>

#include "OGLCam.h"
#include "OGLCameraController.h"
#include "OGLGrid.h"
#include "OGLImGui.h"
#include "OGLView.h"

namespace {

constexpr unsigned char kGreen = 24;
constexpr unsigned char kBlue = 40;

}  // namespace

TImGuiForm::TImGuiForm(plat::TComponent* owner) : TForm(owner) {
  SetCaption("ImGui");
  SetBounds(100, 100, 480, 360);

  view_ = new ogl::TOGLView(this);
  view_->SetParent(this);  // first: the camera's change reports below ask for the view's window
  view_->SetAlign(plat::alClient);
  view_->SetTabStop(true);
  view_->SetBackgroundColor(plat::RGB(red_, kGreen, kBlue));

  auto* camera = new ogl::TOGLCamera(this);
  view_->SetCamera(camera);

  auto* grid = new ogl::TOGLGrid(this);
  grid->SetView(view_);

  auto* controller = new ogl::TOGLCameraController(this);
  controller->SetView(view_);
  controller->SetCamera(camera);
  controller->SetMinDistance(1.0F);
  controller->SetMaxDistance(20.0F);

  imgui_ = new ogl::TOGLImGui();
  imgui_->SetOnFrame([this](ogl::TOGLImGui& /*imgui*/) { BuildPanel(); });
  imgui_->SetView(view_);
}

// The view goes with the form's components, after this: the binding leaves it first.
TImGuiForm::~TImGuiForm() { delete imgui_; }

void TImGuiForm::UseCoreProfile() {
  view_->SetContextMajor(3);
  view_->SetContextMinor(2);
  view_->SetContextProfile(ogl::cpCore);
}

bool TImGuiForm::ReportContext() {
  view_->HandleNeeded();
  if (!view_->HasRenderContext()) return false;
  const ogl::TOGLFormat format = view_->ActualFormat();
  std::printf("context %d.%d %s\n", format.ContextMajor, format.ContextMinor,
              format.ContextProfile == ogl::cpCore ? "core" : "compatibility");
  std::fflush(stdout);
  return true;
}

// At a fixed place and size, so that a person (or a test) finds the slider where it was.
void TImGuiForm::BuildPanel() {
  constexpr float kLeft = 10.0F;
  constexpr float kTop = 10.0F;
  constexpr float kWidth = 220.0F;
  constexpr float kHeight = 70.0F;
  ImGui::SetNextWindowPos(ImVec2(kLeft, kTop));
  ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
  ImGui::Begin("Background", nullptr,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
  constexpr int kMost = 255;
  if (ImGui::SliderInt("Red", &red_, 0, kMost)) view_->SetBackgroundColor(plat::RGB(red_, kGreen, kBlue));
  ImGui::End();
}

PLAT_DEFINE_CLASS(TImGuiForm)
