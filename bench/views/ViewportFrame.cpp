// One viewport's frame in the one-window programs (ViewportFrame.h).
#include "ViewportFrame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "ViewsGrid.h"

namespace viewsbench {

void DrawViewport(int index, int columns, int windowHeight, long tick) {
  const int x = (index % columns) * kViewWidth;
  const int y = windowHeight - (index / columns + 1) * kViewHeight;
  glViewport(x, y, kViewWidth, kViewHeight);
  glScissor(x, y, kViewWidth, kViewHeight);
  const Colour background = Background(index);
  glClearColor(background.red / 255.0F, background.green / 255.0F, background.blue / 255.0F, 1.0F);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Pose pose = CameraPose(index, tick);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(kViewAngle, static_cast<double>(kViewWidth) / kViewHeight, kNear, kFar);
  glRotatef(pose.turn, 0.0F, 1.0F, 0.0F);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(-pose.x, -pose.y, -pose.z);
  DrawCube();
}

}  // namespace viewsbench
