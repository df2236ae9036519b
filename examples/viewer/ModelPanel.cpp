// The panel's window: its place and size at the screen's resolution, and its widgets.
#include "ModelPanel.h"

#include <imgui.h>

#include <string>

namespace viewer {

namespace {

// At 96 dpi, in the view's pixels: left of the window, its top (below the selection label),
// its width and the height of the list of meshes.
constexpr float kLeft = 10.0F;
constexpr float kTop = 40.0F;
constexpr float kWidth = 220.0F;
constexpr float kListHeight = 120.0F;

Shading ShadingFrom(int choice) { return static_cast<Shading>(choice); }

void ShadingButtons(PanelState& state) {
  int choice = static_cast<int>(state.shading);
  ImGui::RadioButton("Wire", &choice, static_cast<int>(Shading::wireframe));
  ImGui::SameLine();
  ImGui::RadioButton("Flat", &choice, static_cast<int>(Shading::flat));
  ImGui::SameLine();
  ImGui::RadioButton("Smooth", &choice, static_cast<int>(Shading::smooth));
  state.shading = ShadingFrom(choice);
}

// One line per mesh; the number keeps two meshes of one name apart.
void MeshList(const Model& model, PanelState& state, float scale) {
  if (!ImGui::BeginListBox("##meshes", ImVec2(-1.0F, kListHeight * scale))) return;
  const auto& meshes = model.Meshes();
  for (std::size_t m = 0; m < meshes.size(); ++m) {
    ImGui::PushID(static_cast<int>(m));
    const std::string& name = meshes[m].name;
    if (ImGui::Selectable(name.empty() ? "(unnamed)" : name.c_str(), state.selected == m)) state.selected = m;
    ImGui::PopID();
  }
  ImGui::EndListBox();
}

}  // namespace

void StylePanel(float scale) {
  ImGuiStyle style;
  ImGui::StyleColorsDark(&style);
  style.ScaleAllSizes(scale);
  ImGui::GetStyle() = style;
}

PanelState BuildModelPanel(const Model& model, const PanelState& state, float scale) {
  PanelState next = state;
  ImGui::SetNextWindowPos(ImVec2(kLeft * scale, kTop * scale));
  ImGui::SetNextWindowSize(ImVec2(kWidth * scale, 0.0F));
  constexpr ImGuiWindowFlags kFixed = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin("Model", nullptr, kFixed)) {
    ImGui::Text("%zu triangles", model.Triangles());
    ImGui::Checkbox("Axes", &next.axes);
    ImGui::Checkbox("Fog", &next.fog);
    ShadingButtons(next);
    MeshList(model, next, scale);
  }
  ImGui::End();
  return next;
}

}  // namespace viewer
