// The core-profile example's handlers: the shader program and the vertex buffer made in
// OnContextCreated, drawn in OnPaint with the camera's matrices, freed in OnContextDestroying;
// the timer turns the camera.
// The view itself only clears, sets the viewport and swaps: a core profile has no
// fixed-function pipeline.
#include "OGLLoader.h"
// After the loader, which must come before any other OpenGL header.
#include <stdexcept>
#include <string>

#include "CoreScene.h"
#include "CoreTriangle.h"

namespace example {

TCoreForm* CoreForm = nullptr;

namespace {

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  char log[512] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glDeleteShader(shader);
  throw std::runtime_error(std::string("shader: ") + log);
}

GLuint Link(GLuint vertex, GLuint fragment) {
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  glDeleteProgram(program);
  throw std::runtime_error("the shader program does not link");
}

}  // namespace

const plat::ClassInfo& TCoreForm::StaticClass() {
  static constexpr plat::FieldInfo kFields[] = {
      plat::ComponentField<&TCoreForm::View>("View"),
      plat::ComponentField<&TCoreForm::Camera>("Camera"),
      plat::ComponentField<&TCoreForm::Timer>("Timer"),
  };
  static constexpr plat::HandlerInfo kHandlers[] = {
      plat::Handler<&TCoreForm::ViewContextCreated>("ViewContextCreated"),
      plat::Handler<&TCoreForm::ViewPaint>("ViewPaint"),
      plat::Handler<&TCoreForm::ViewContextDestroying>("ViewContextDestroying"),
      plat::Handler<&TCoreForm::TimerTimer>("TimerTimer"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TCoreForm>("TCoreForm", {}, kFields, kHandlers);
  return info;
}

void TCoreForm::ViewContextCreated(plat::TObject* /*sender*/) {
  program_ = Link(Compile(GL_VERTEX_SHADER, kVertexShader), Compile(GL_FRAGMENT_SHADER, kFragmentShader));
  projection_ = glGetUniformLocation(program_, "projection");
  viewing_ = glGetUniformLocation(program_, "viewing");
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kTriangle, kTriangle, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
}

void TCoreForm::ViewPaint(plat::TObject* /*sender*/) {
  const ogl::TOGLMatrix projection = View->ProjectionMatrix();
  const ogl::TOGLMatrix viewing = View->ViewMatrix();
  glUseProgram(program_);
  glUniformMatrix4fv(projection_, 1, GL_FALSE, projection.data());
  glUniformMatrix4fv(viewing_, 1, GL_FALSE, viewing.data());
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The camera's change asks the view for the next frame.
void TCoreForm::TimerTimer(plat::TObject* /*sender*/) {
  const float angle = Camera->Rotation()->Z() + kTurnPerTick;
  Camera->Rotation()->PutZ(angle >= 360.0F ? angle - 360.0F : angle);
}

void TCoreForm::ViewContextDestroying(plat::TObject* /*sender*/) {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
}

}  // namespace example
