// The viewer's Dear ImGui panel on its view (oglview --panel): the panel of ModelPanel.h
// over the model, showing the view's shading, axes and fog and the form's selection, and
// setting them as the viewer's keys and clicks do.
#pragma once

#include "ModelPanel.h"
#include "OGLImGui.h"
#include "ViewerForm.h"

namespace viewer {

class ViewerPanel {
 public:
  // On the form's view from its next frame; the form must have been created.
  explicit ViewerPanel(TViewerForm& form);
  ViewerPanel(const ViewerPanel&) = delete;
  ViewerPanel& operator=(const ViewerPanel&) = delete;

 private:
  void Build();
  [[nodiscard]] PanelState StateOfView() const;
  void Apply(const PanelState& was, const PanelState& now);

  TViewerForm& form_;
  ogl::TOGLImGui imgui_;
  float styledScale_ = 0.0F;  // the scale ImGui's style has, 0 before the first frame
};

}  // namespace viewer
