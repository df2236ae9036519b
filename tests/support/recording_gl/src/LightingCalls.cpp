// The recorded calls of lights, the light model, materials and fog. Pointer arguments are
// logged as the number of values OpenGL reads for the parameter name: none for a name it
// rejects.
#include <GL/gl.h>

#include "GLState.h"
#include "Record.h"

namespace {

namespace rec = plat::testing::recording;
using rec::Enum;
using rec::Record;
using rec::Values;

int LightValueCount(GLenum pname) {
  switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
      return 4;
    case GL_SPOT_DIRECTION:
      return 3;
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION:
      return 1;
    default:
      return 0;
  }
}

int LightModelValueCount(GLenum pname) {
  switch (pname) {
    case GL_LIGHT_MODEL_AMBIENT:
      return 4;
    case GL_LIGHT_MODEL_LOCAL_VIEWER:
    case GL_LIGHT_MODEL_TWO_SIDE:
      return 1;
    default:
      return 0;
  }
}

int MaterialValueCount(GLenum pname) {
  switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
      return 4;
    case GL_COLOR_INDEXES:
      return 3;
    case GL_SHININESS:
      return 1;
    default:
      return 0;
  }
}

int FogValueCount(GLenum pname) {
  switch (pname) {
    case GL_FOG_COLOR:
      return 4;
    case GL_FOG_MODE:
    case GL_FOG_DENSITY:
    case GL_FOG_START:
    case GL_FOG_END:
    case GL_FOG_INDEX:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

extern "C" {

void GLAPIENTRY glLightfv(GLenum light, GLenum pname, const GLfloat* params) {
  Record("glLightfv", Enum{light}, Enum{pname}, Values{params, LightValueCount(pname)});
  if (pname != GL_POSITION || light < GL_LIGHT0 || light >= GL_LIGHT0 + rec::kLightCount) return;
  // OpenGL keeps a light's position as the current model-view matrix places it at this call.
  rec::State().light_positions[light - GL_LIGHT0] =
      rec::Transform(rec::State().model_view.Top(), {params[0], params[1], params[2], params[3]});
}

void GLAPIENTRY glLightModelfv(GLenum pname, const GLfloat* params) {
  Record("glLightModelfv", Enum{pname}, Values{params, LightModelValueCount(pname)});
}

void GLAPIENTRY glMaterialfv(GLenum face, GLenum pname, const GLfloat* params) {
  Record("glMaterialfv", Enum{face}, Enum{pname}, Values{params, MaterialValueCount(pname)});
}

void GLAPIENTRY glMateriali(GLenum face, GLenum pname, GLint param) {
  Record("glMateriali", Enum{face}, Enum{pname}, param);
}

void GLAPIENTRY glFogi(GLenum pname, GLint param) {
  // The fog mode is an enum passed as an integer.
  if (pname == GL_FOG_MODE) {
    Record("glFogi", Enum{pname}, Enum{static_cast<GLenum>(param)});
  } else {
    Record("glFogi", Enum{pname}, param);
  }
}

void GLAPIENTRY glFogf(GLenum pname, GLfloat param) { Record("glFogf", Enum{pname}, param); }

void GLAPIENTRY glFogfv(GLenum pname, const GLfloat* params) {
  Record("glFogfv", Enum{pname}, Values{params, FogValueCount(pname)});
}

}  // extern "C"
