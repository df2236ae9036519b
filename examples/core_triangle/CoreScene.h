// What the core-profile example draws, shared with its baseline in bench/: the shaders, the
// triangle's vertex buffer, and the turn of the camera per 10 ms tick.
#pragma once

namespace example {

inline constexpr const char* kVertexShader = R"glsl(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 colour;
uniform mat4 projection;
uniform mat4 viewing;
out vec3 shade;
void main() {
  shade = colour;
  gl_Position = projection * viewing * vec4(position, 1.0);
}
)glsl";

inline constexpr const char* kFragmentShader = R"glsl(#version 330 core
in vec3 shade;
out vec4 fragment;
void main() { fragment = vec4(shade, 1.0); }
)glsl";

// Position and colour of each corner: red, green and blue, blended across the triangle.
inline constexpr float kTriangle[] = {
    -1.0F, -0.8F, 0.0F, 1.0F, 0.0F, 0.0F,  // lower left
    1.0F,  -0.8F, 0.0F, 0.0F, 1.0F, 0.0F,  // lower right
    0.0F,  1.0F,  0.0F, 0.0F, 0.0F, 1.0F,  // top
};
inline constexpr int kStride = 6 * sizeof(float);

// Degrees the camera turns about its line of sight per tick.
inline constexpr float kTurnPerTick = 1.0F;

}  // namespace example
