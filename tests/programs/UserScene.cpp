// Flat colours only (the view's lighting is off unless asked), so that every pixel of a face
// or the marker has exactly its colour and a picture can be compared pixel for pixel.
#include "UserScene.h"

#include <array>

#include "platform/OpenGL.h"

namespace userprograms {
namespace {

struct Face {
  std::array<GLubyte, 3> colour;
  std::array<std::array<GLfloat, 3>, 4> corners;
};

// Each face wound counter-clockwise seen from outside.
constexpr std::array<Face, 6> kFaces{{
    {{220, 40, 40}, {{{0.5F, -0.5F, -0.5F}, {0.5F, 0.5F, -0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, -0.5F, 0.5F}}}},
    {{40, 200, 200}, {{{-0.5F, -0.5F, 0.5F}, {-0.5F, 0.5F, 0.5F}, {-0.5F, 0.5F, -0.5F}, {-0.5F, -0.5F, -0.5F}}}},
    {{40, 200, 40}, {{{-0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, -0.5F}, {-0.5F, 0.5F, -0.5F}}}},
    {{200, 200, 40}, {{{-0.5F, -0.5F, -0.5F}, {0.5F, -0.5F, -0.5F}, {0.5F, -0.5F, 0.5F}, {-0.5F, -0.5F, 0.5F}}}},
    {{40, 40, 220}, {{{-0.5F, -0.5F, 0.5F}, {0.5F, -0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {-0.5F, 0.5F, 0.5F}}}},
    {{160, 100, 40}, {{{0.5F, -0.5F, -0.5F}, {-0.5F, -0.5F, -0.5F}, {-0.5F, 0.5F, -0.5F}, {0.5F, 0.5F, -0.5F}}}},
}};

constexpr GLfloat kMarkerHalf = 0.06F;

void DrawCube() {
  glBegin(GL_QUADS);
  for (const Face& face : kFaces) {
    glColor3ub(face.colour[0], face.colour[1], face.colour[2]);
    for (const auto& corner : face.corners) glVertex3fv(corner.data());
  }
  glEnd();
}

// A square about the origin in each of the three axis planes: from any direction one of
// them covers a few pixels at the target.
void DrawMarker() {
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_DEPTH_TEST);
  glColor3ub(255, 0, 255);
  glBegin(GL_QUADS);
  for (int axis = 0; axis < 3; ++axis) {
    for (const auto& [u, v] : {std::array{-1, -1}, std::array{1, -1}, std::array{1, 1}, std::array{-1, 1}}) {
      std::array<GLfloat, 3> corner{};
      corner.at((axis + 1) % 3) = static_cast<GLfloat>(u) * kMarkerHalf;
      corner.at((axis + 2) % 3) = static_cast<GLfloat>(v) * kMarkerHalf;
      glVertex3fv(corner.data());
    }
  }
  glEnd();
  glPopAttrib();
}

}  // namespace

void DrawScene() {
  DrawCube();
  DrawMarker();
}

}  // namespace userprograms
