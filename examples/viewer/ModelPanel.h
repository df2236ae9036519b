// The viewer's Dear ImGui panel: the model's triangles, axes and fog, the shading and the
// model's meshes, built in one ImGui frame from a state that the caller keeps. The viewer and
// the bench's GLFW program both draw it, so that they draw the same panel.
#pragma once

#include <cstddef>
#include <optional>

#include "Model.h"

namespace viewer {

enum class Shading : unsigned char { wireframe, flat, smooth };

// What the panel shows and sets.
struct PanelState {
  bool axes = false;
  bool fog = false;
  Shading shading = Shading::smooth;
  std::optional<std::size_t> selected;  // the mesh's number in model.Meshes()

  bool operator==(const PanelState&) const = default;
};

// ImGui's style at `scale` (the screen's pixels per inch over 96): every size ImGui's default
// style has, scaled from it, so that the panel grows with its text. Call it outside a frame.
void StylePanel(float scale);

// The panel's window, with ImGui's context current between NewFrame and Render: at the
// view's top left, below where the viewer's selection label is, `scale` times its size at
// 96 dpi. Returns the state after this frame's clicks.
[[nodiscard]] PanelState BuildModelPanel(const Model& model, const PanelState& state, float scale);

}  // namespace viewer
