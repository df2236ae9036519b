// The viewer's panel: each frame it reads the view's settings and the selection, builds the
// panel and applies what a click on it changed.
#include "ViewerPanel.h"

#include "OGLClass.h"

namespace viewer {

namespace {

constexpr float kDesignPixelsPerInch = 96.0F;

}  // namespace

ViewerPanel::ViewerPanel(TViewerForm& form) : form_(form) {
  imgui_.SetOnFrame([this](ogl::TOGLImGui& /*imgui*/) { Build(); });
  imgui_.SetView(form_.View);
}

void ViewerPanel::Build() {
  // The form's resolution is its screen's once it is scaled, and changes when it moves to
  // another screen; the binding rasterises ImGui's text at the same.
  const float scale = static_cast<float>(form_.PixelsPerInch()) / kDesignPixelsPerInch;
  if (scale != styledScale_) {
    // Before the panel's window begins, so that all of it is laid out at one scale.
    StylePanel(scale);
    styledScale_ = scale;
  }
  const PanelState was = StateOfView();
  Apply(was, BuildModelPanel(*TheStartup.model, was, scale));
}

PanelState ViewerPanel::StateOfView() const {
  const ogl::TOGLView& view = *form_.View;
  PanelState state;
  state.axes = view.Coordinates()->Visible();
  state.fog = view.Fog()->Enabled();
  if (view.PolygonMode() == ogl::pmLine) {
    state.shading = Shading::wireframe;
  } else {
    state.shading = view.ShadeModel() == ogl::smFlat ? Shading::flat : Shading::smooth;
  }
  state.selected = form_.SelectedMesh();
  return state;
}

// The same changes as the viewer's keys (W, F, S, X, G) and a click on a mesh.
void ViewerPanel::Apply(const PanelState& was, const PanelState& now) {
  ogl::TOGLView& view = *form_.View;
  if (now.axes != was.axes) view.Coordinates()->SetVisible(now.axes);
  if (now.fog != was.fog) view.Fog()->SetEnabled(now.fog);
  if (now.shading != was.shading) {
    view.SetPolygonMode(now.shading == Shading::wireframe ? ogl::pmLine : ogl::pmFill);
    if (now.shading != Shading::wireframe)
      view.SetShadeModel(now.shading == Shading::flat ? ogl::smFlat : ogl::smSmooth);
  }
  if (now.selected != was.selected) form_.SelectMesh(now.selected);
}

}  // namespace viewer
