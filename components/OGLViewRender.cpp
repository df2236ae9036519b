// TOGLView's frame: the paint hook, the frame itself in immediate mode, the camera's
// projection and viewing transform, the coordinate axes and the resets of lights, material
// and colour. A frame keeps nothing between paints and allocates nothing (but for the depth
// that KeepDepth asks it to keep, in a buffer that grows with the view).
#include "OGLView.h"
#include "platform/OpenGL.h"
#include "platform/WindowSystem.h"

namespace ogl {
namespace {

float ByteToGL(std::uint8_t value) { return static_cast<float>(value) / 255.0F; }

void SetCapability(GLenum capability, bool enabled) {
  if (enabled) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

// An ordinal outside an enumeration issues no call for its setting.
void ApplyCullFace(TCullFace value) {
  switch (value) {
    case cfNone:
      glDisable(GL_CULL_FACE);
      break;
    case cfFront:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
      break;
    case cfBack:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      break;
  }
}

void ApplyHint(GLenum target, TQuality value) {
  switch (value) {
    case quFastest:
      glHint(target, GL_FASTEST);
      break;
    case quNicest:
      glHint(target, GL_NICEST);
      break;
    case quDontCare:
      glHint(target, GL_DONT_CARE);
      break;
  }
}

void ApplyPolygonMode(TPolygonMode value) {
  switch (value) {
    case pmPoint:
      glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
      break;
    case pmLine:
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      break;
    case pmFill:
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      break;
  }
}

void ApplyShadeModel(TShadeModel value) {
  switch (value) {
    case smFlat:
      glShadeModel(GL_FLAT);
      break;
    case smSmooth:
      glShadeModel(GL_SMOOTH);
      break;
  }
}

void ApplyFogMode(TFogMode value) {
  switch (value) {
    case fmLinear:
      glFogi(GL_FOG_MODE, GL_LINEAR);
      break;
    case fmExp:
      glFogi(GL_FOG_MODE, GL_EXP);
      break;
    case fmExp2:
      glFogi(GL_FOG_MODE, GL_EXP2);
      break;
  }
}

// With smoothing on, the hints keep what an earlier frame left.
void ApplySmoothing(bool antialiasing) {
  constexpr GLenum kSmoothing[][2] = {
      {GL_POINT_SMOOTH, GL_POINT_SMOOTH_HINT},
      {GL_LINE_SMOOTH, GL_LINE_SMOOTH_HINT},
      {GL_POLYGON_SMOOTH, GL_POLYGON_SMOOTH_HINT},
  };
  for (const auto& [capability, hint] : kSmoothing) {
    SetCapability(capability, antialiasing);
    if (!antialiasing) glHint(hint, GL_NICEST);
  }
}

// `color` is the frame's one colour array, which the fog colour passes through.
void ApplyFog(const TOGLFog& fog, float (&color)[4]) {
  if (!fog.Enabled()) {
    glDisable(GL_FOG);
    return;
  }
  glEnable(GL_FOG);
  ApplyFogMode(fog.Mode());
  glFogf(GL_FOG_DENSITY, fog.Density());
  glFogf(GL_FOG_START, fog.StartDepth());
  glFogf(GL_FOG_END, fog.EndDepth());
  ColorToGL(*fog.Color(), color[0], color[1], color[2], color[3]);
  glFogfv(GL_FOG_COLOR, color);
  ApplyHint(GL_FOG_HINT, fog.Quality());
}

}  // namespace

TOGLView::Rgb TOGLView::SplitColor(plat::TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  return {static_cast<std::uint8_t>(value & 0xFFU), static_cast<std::uint8_t>((value >> 8) & 0xFFU),
          static_cast<std::uint8_t>((value >> 16) & 0xFFU)};
}

// Takes the place of the platform's paint operation.
void TOGLView::Paint() { HandlePaint(); }

void TOGLView::HandlePaint() {
  if (IsDesigning()) return;
  if (!HasRenderContext()) return;
  AnnounceLateContextCreated();
  Render();
}

// What OnPaint may rely on is set up here, in this order, on every frame with a camera; in a
// core profile only the clears and the viewport (RenderCoreFrame). The scene helpers follow
// OnPaint. An exception from OnPaint is not caught: the frame then stays unpresented and the
// context current, and the platform's paint path reports it.
void TOGLView::Render() {
  if (!HasRenderContext()) return;
  Activate(true);
  if (IsCurrentContext()) {
    glClear(GL_DEPTH_BUFFER_BIT);
    const Rgb background = SplitColor(backgroundColor_);
    glClearColor(ByteToGL(background.red), ByteToGL(background.green), ByteToGL(background.blue), 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    if (formatRequest_.ContextProfile == cpCore) {
      RenderCoreFrame();
    } else if (camera_ != nullptr) {
      float color[4];
      ApplyCamera();
      ApplyCullFace(cullFace_);
      ApplyHint(GL_PERSPECTIVE_CORRECTION_HINT, perspectiveCorrection_);
      ApplyPolygonMode(polygonMode_);
      ApplyShadeModel(shadeModel_);
      ApplySmoothing(antialiasing_);
      SetCapability(GL_DITHER, dithering_);
      ColorToGL(*colorAmbient_, color[0], color[1], color[2], color[3]);
      glLightModelfv(GL_LIGHT_MODEL_AMBIENT, color);
      SetCapability(GL_LIGHTING, lighting_);
      ApplyFog(*fog_, color);
      glMatrixMode(GL_MODELVIEW);
      glEnable(GL_DEPTH_TEST);
      // The axes are drawn unlit.
      glDisable(GL_LIGHTING);
      DrawCoordinates();
      EnableLights();
      ResetMaterial();
      ResetColor();
      SetCapability(GL_LIGHTING, lighting_);
      if (onPaint_.Assigned()) onPaint_(this);
      DrawSceneHelpers();
    }
    PresentFrame();
  }
  Activate(false);
}

// A core profile has no fixed-function pipeline: the frame sets the viewport only, and the
// paint callback draws with shaders, taking the camera from ProjectionMatrix and ViewMatrix.
void TOGLView::RenderCoreFrame() {
  if (camera_ == nullptr) return;
  glViewport(0, 0, ClientWidth(), ClientHeight());
  if (onPaint_.Assigned()) onPaint_(this);
  DrawSceneHelpers();
}

TOGLMatrix TOGLView::ProjectionMatrix() const {
  if (camera_ == nullptr) return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The aspect as ApplyCamera computes it.
  const auto aspect = static_cast<float>(static_cast<double>(ClientWidth()) / static_cast<double>(ClientHeight()));
  return camera_->ProjectionMatrix(aspect);
}

TOGLMatrix TOGLView::ViewMatrix() const {
  if (camera_ == nullptr) return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  return camera_->ViewMatrix();
}

// The rotations go onto the projection matrix, so that eye coordinates (lights, fog) are
// world coordinates moved by minus the camera position and not turned.
void TOGLView::ApplyCamera() {
  if (camera_ == nullptr) return;
  const int width = ClientWidth();
  const int height = ClientHeight();
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A height of 0 gives +inf (NaN with a width of 0 too); exceptions are masked.
  const auto aspect = static_cast<float>(static_cast<double>(width) / static_cast<double>(height));
  gluPerspective(camera_->ViewAngle(), aspect, camera_->ViewNear(), camera_->ViewFar());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const TOGLPosition& position = *camera_->Position();
  glTranslatef(-position.X(), -position.Y(), -position.Z());
  glMatrixMode(GL_PROJECTION);
  const TOGLRotation& rotation = *camera_->Rotation();
  glRotatef(rotation.Z(), 0.0F, 0.0F, 1.0F);
  glRotatef(rotation.X(), 1.0F, 0.0F, 0.0F);
  glRotatef(rotation.Y(), 0.0F, 1.0F, 0.0F);
}

// The positive half-axes solid, the negative ones dashed.
void TOGLView::DrawCoordinates() {
  if (coordinates_ == nullptr || !coordinates_->Visible()) return;
  const AxisColors colors = {SplitColor(coordinates_->ColorX()), SplitColor(coordinates_->ColorY()),
                             SplitColor(coordinates_->ColorZ())};
  glPushMatrix();
  glLineWidth(1.0F);
  glDisable(GL_LINE_STIPPLE);
  glBegin(GL_LINES);
  DrawAxes(coordinates_->Length(), colors);
  glEnd();
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(10, 0x5555);
  glBegin(GL_LINES);
  DrawAxes(-coordinates_->Length(), colors);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
  glPopMatrix();
}

// Runs between glBegin(GL_LINES) and glEnd, so it issues colours and vertices only.
void TOGLView::DrawAxes(float length, const AxisColors& colors) {
  const auto [x, y, z] = colors;
  glColor3f(ByteToGL(x.red), ByteToGL(x.green), ByteToGL(x.blue));
  glVertex3f(0.0F, 0.0F, 0.0F);
  glVertex3f(length, 0.0F, 0.0F);
  glColor3f(ByteToGL(y.red), ByteToGL(y.green), ByteToGL(y.blue));
  glVertex3f(0.0F, 0.0F, 0.0F);
  glVertex3f(0.0F, length, 0.0F);
  glColor3f(ByteToGL(z.red), ByteToGL(z.green), ByteToGL(z.blue));
  glVertex3f(0.0F, 0.0F, 0.0F);
  glVertex3f(0.0F, 0.0F, length);
}

void TOGLView::EnableLights() {
  for (GLenum light = GL_LIGHT0; light <= GL_LIGHT7; ++light) glEnable(light);
}

// OpenGL's initial material, on both faces.
void TOGLView::ResetMaterial() {
  float values[4];
  const auto fill = [&values](float value) {
    values[0] = value;
    values[1] = value;
    values[2] = value;
    values[3] = 1.0F;
  };
  fill(0.2F);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, values);
  fill(0.8F);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, values);
  fill(0.0F);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, values);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, values);
  glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 0);
}

void TOGLView::ResetColor() { glColor4f(1.0F, 1.0F, 1.0F, 1.0F); }

}  // namespace ogl
