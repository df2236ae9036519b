// The settings a scene helper changes and must put back, as the recording OpenGL keeps them, and
// an OnPaint that may leave odd ones of its own for the helpers to find.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/Event.h"
#include "platform/testing/CallLog.h"
#include "recording_gl/RecordingGL.h"

namespace ogl::testing {

// What the recording keeps of the settings that the scene helpers change.
struct Settings {
  std::array<bool, 7> enabled;
  GLfloat lineWidth;
  std::array<GLenum, 2> blendFunc;
  bool depthMask;
  GLenum shadeModel;
  std::array<float, 4> color;
  GLenum matrixMode;
  std::array<float, 16> modelView;
  std::array<float, 16> projection;
  int attribDepth;

  friend bool operator==(const Settings&, const Settings&) = default;
};

inline Settings Now() {
  namespace gl = plat::testing;
  std::array<bool, 7> enabled{};
  const GLenum caps[] = {GL_LIGHTING, GL_TEXTURE_2D, GL_LINE_STIPPLE, GL_DEPTH_TEST, GL_BLEND, GL_FOG, GL_CULL_FACE};
  std::transform(std::begin(caps), std::end(caps), enabled.begin(), [](GLenum cap) { return gl::IsEnabled(cap); });
  return {enabled,
          gl::LineWidth(),
          gl::BlendFunc(),
          gl::DepthMask(),
          gl::ShadeModel(),
          gl::CurrentColor(),
          gl::MatrixMode(),
          gl::ModelViewMatrix(),
          gl::ProjectionMatrix(),
          gl::AttribStackDepth()};
}

// OnPaint: marks its place in the log, may leave settings of its own, and notes what it left.
struct Scene {
  bool odd = false;
  Settings left{};

  void Paint(plat::TObject* /*sender*/) {
    plat::testing::CallLog::Instance().Add("OnPaint");
    if (odd) {
      glEnable(GL_LIGHTING);
      glEnable(GL_TEXTURE_2D);
      glEnable(GL_LINE_STIPPLE);
      glDisable(GL_DEPTH_TEST);
      glLineWidth(3.0F);
      glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glShadeModel(GL_FLAT);
      glColor4f(0.25F, 0.5F, 0.75F, 0.5F);
      glTranslatef(1.0F, 2.0F, 3.0F);
      glMatrixMode(GL_PROJECTION);
    }
    left = Now();
  }
};

}  // namespace ogl::testing
