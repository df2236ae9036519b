// Reads back the state of the recording OpenGL that unit tests link instead of the system's
// libGL, and resets it between tests. The calls themselves are in the shared call log.
#pragma once

#include <GL/gl.h>

#include <array>
#include <functional>

namespace plat::testing {

class TestingBackend;

// The tops of the two matrix stacks, column-major as glGetFloatv returns them.
std::array<float, 16> ModelViewMatrix();
std::array<float, 16> ProjectionMatrix();
// GL_MODELVIEW or GL_PROJECTION.
GLenum MatrixMode();

bool IsEnabled(GLenum cap);
std::array<float, 4> CurrentColor();
std::array<float, 4> ClearColor();
// The position of light `light` (0 to 7) in eye coordinates, as glLightfv stored it.
std::array<float, 4> LightPosition(int light);

// The settings that the attribute stack saves beside the capabilities and the colour: line
// width, blend factors (source, destination), depth mask, shade model; and the stack's depth.
GLfloat LineWidth();
std::array<GLenum, 2> BlendFunc();
bool DepthMask();
GLenum ShadeModel();
int AttribStackDepth();

// Makes wglGetProcAddress give the recorded core-profile entry points (shaders, programs,
// vertex arrays, buffers, uniforms, glActiveTexture, glBlendFuncSeparate) while a context is current; shaders
// always compile and programs link. What they bind, and how many of the objects they made are
// not deleted yet.
void DefineCoreProfileCalls(TestingBackend& backend);
GLuint CurrentProgram();
GLuint VertexArrayBinding();
int LiveObjects();

// The texture bound to GL_TEXTURE_2D, its environment's mode, and the width and height of the
// last image given with glTexImage2D.
GLuint TextureBinding2D();
GLint TextureEnvMode();
std::array<GLsizei, 2> TextureImageSize();

// glBegin/glEnd pairs closed and vertices issued since the last reset.
int BeginEndPairs();
int VertexCount();

// The depth that glReadPixels gives (GL_DEPTH_COMPONENT as GL_FLOAT) for the pixel in
// column x, row y from the bottom of the framebuffer, as if a scene had been drawn there.
void SetReadDepth(std::function<float(int x, int y)> depth);

// Puts every kept state back to OpenGL's initial values; the call log is left alone.
void ResetGLState();

}  // namespace plat::testing
