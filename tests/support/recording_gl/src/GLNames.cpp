// The name tables: every enum that the recorded entry points accept, and the glClear bits.
#include "GLNames.h"

#include <GL/glext.h>

#include <algorithm>
#include <array>

namespace plat::testing::recording {

namespace {

// The # operator turns the argument into text before it is expanded, so GL_NAME(GL_LIGHT0) pairs
// the number behind the macro with the text "GL_LIGHT0". Name and value therefore cannot drift
// apart.
#define GL_NAME(e) \
  NamedValue { e, #e }

constexpr std::array kEnumNames = {
    // glBegin primitives
    GL_NAME(GL_POINTS),
    GL_NAME(GL_LINES),
    GL_NAME(GL_LINE_LOOP),
    GL_NAME(GL_LINE_STRIP),
    GL_NAME(GL_TRIANGLES),
    GL_NAME(GL_TRIANGLE_STRIP),
    GL_NAME(GL_TRIANGLE_FAN),
    GL_NAME(GL_QUADS),
    GL_NAME(GL_QUAD_STRIP),
    GL_NAME(GL_POLYGON),
    // glMatrixMode and glGetFloatv
    GL_NAME(GL_MODELVIEW),
    GL_NAME(GL_PROJECTION),
    GL_NAME(GL_TEXTURE),
    GL_NAME(GL_MODELVIEW_MATRIX),
    GL_NAME(GL_PROJECTION_MATRIX),
    GL_NAME(GL_CURRENT_COLOR),
    // capabilities
    GL_NAME(GL_ALPHA_TEST),
    GL_NAME(GL_AUTO_NORMAL),
    GL_NAME(GL_BLEND),
    GL_NAME(GL_CLIP_PLANE0),
    GL_NAME(GL_CLIP_PLANE1),
    GL_NAME(GL_CLIP_PLANE2),
    GL_NAME(GL_CLIP_PLANE3),
    GL_NAME(GL_CLIP_PLANE4),
    GL_NAME(GL_CLIP_PLANE5),
    GL_NAME(GL_COLOR_LOGIC_OP),
    GL_NAME(GL_COLOR_MATERIAL),
    GL_NAME(GL_CULL_FACE),
    GL_NAME(GL_DEPTH_TEST),
    GL_NAME(GL_DITHER),
    GL_NAME(GL_FOG),
    GL_NAME(GL_INDEX_LOGIC_OP),
    GL_NAME(GL_LIGHT0),
    GL_NAME(GL_LIGHT1),
    GL_NAME(GL_LIGHT2),
    GL_NAME(GL_LIGHT3),
    GL_NAME(GL_LIGHT4),
    GL_NAME(GL_LIGHT5),
    GL_NAME(GL_LIGHT6),
    GL_NAME(GL_LIGHT7),
    GL_NAME(GL_LIGHTING),
    GL_NAME(GL_LINE_SMOOTH),
    GL_NAME(GL_LINE_STIPPLE),
    GL_NAME(GL_NORMALIZE),
    GL_NAME(GL_POINT_SMOOTH),
    GL_NAME(GL_POLYGON_OFFSET_FILL),
    GL_NAME(GL_POLYGON_OFFSET_LINE),
    GL_NAME(GL_POLYGON_OFFSET_POINT),
    GL_NAME(GL_POLYGON_SMOOTH),
    GL_NAME(GL_POLYGON_STIPPLE),
    GL_NAME(GL_SCISSOR_TEST),
    GL_NAME(GL_STENCIL_TEST),
    GL_NAME(GL_TEXTURE_1D),
    GL_NAME(GL_TEXTURE_2D),
    GL_NAME(GL_TEXTURE_GEN_Q),
    GL_NAME(GL_TEXTURE_GEN_R),
    GL_NAME(GL_TEXTURE_GEN_S),
    GL_NAME(GL_TEXTURE_GEN_T),
    // faces, polygon modes, shading
    GL_NAME(GL_FRONT),
    GL_NAME(GL_BACK),
    GL_NAME(GL_FRONT_AND_BACK),
    GL_NAME(GL_LEQUAL),
    GL_NAME(GL_POINT),
    GL_NAME(GL_LINE),
    GL_NAME(GL_FILL),
    GL_NAME(GL_FLAT),
    GL_NAME(GL_SMOOTH),
    // glHint
    GL_NAME(GL_PERSPECTIVE_CORRECTION_HINT),
    GL_NAME(GL_POINT_SMOOTH_HINT),
    GL_NAME(GL_LINE_SMOOTH_HINT),
    GL_NAME(GL_POLYGON_SMOOTH_HINT),
    GL_NAME(GL_FOG_HINT),
    GL_NAME(GL_FASTEST),
    GL_NAME(GL_NICEST),
    GL_NAME(GL_DONT_CARE),
    // lights, light model and materials
    GL_NAME(GL_AMBIENT),
    GL_NAME(GL_DIFFUSE),
    GL_NAME(GL_SPECULAR),
    GL_NAME(GL_POSITION),
    GL_NAME(GL_SPOT_DIRECTION),
    GL_NAME(GL_SPOT_EXPONENT),
    GL_NAME(GL_SPOT_CUTOFF),
    GL_NAME(GL_CONSTANT_ATTENUATION),
    GL_NAME(GL_LINEAR_ATTENUATION),
    GL_NAME(GL_QUADRATIC_ATTENUATION),
    GL_NAME(GL_LIGHT_MODEL_AMBIENT),
    GL_NAME(GL_LIGHT_MODEL_LOCAL_VIEWER),
    GL_NAME(GL_LIGHT_MODEL_TWO_SIDE),
    GL_NAME(GL_EMISSION),
    GL_NAME(GL_SHININESS),
    GL_NAME(GL_AMBIENT_AND_DIFFUSE),
    GL_NAME(GL_COLOR_INDEXES),
    // fog
    GL_NAME(GL_FOG_MODE),
    GL_NAME(GL_FOG_DENSITY),
    GL_NAME(GL_FOG_START),
    GL_NAME(GL_FOG_END),
    GL_NAME(GL_FOG_INDEX),
    GL_NAME(GL_FOG_COLOR),
    GL_NAME(GL_LINEAR),
    GL_NAME(GL_EXP),
    GL_NAME(GL_EXP2),
    // blending and the depth mask
    GL_NAME(GL_SRC_ALPHA),
    GL_NAME(GL_ONE_MINUS_SRC_ALPHA),
    GL_NAME(GL_DEPTH_WRITEMASK),
    // reading back
    GL_NAME(GL_PACK_ALIGNMENT),
    GL_NAME(GL_SAMPLE_BUFFERS),
    GL_NAME(GL_RGBA),
    GL_NAME(GL_UNSIGNED_BYTE),
    GL_NAME(GL_DEPTH_COMPONENT),
    GL_NAME(GL_VERSION),
    // client vertex arrays
    GL_NAME(GL_VERTEX_ARRAY),
    GL_NAME(GL_NORMAL_ARRAY),
    GL_NAME(GL_COLOR_ARRAY),
    GL_NAME(GL_FLOAT),
    GL_NAME(GL_UNSIGNED_INT),
    GL_NAME(GL_UNSIGNED_SHORT),
};

// Kept apart from the enum table because a mask can hold several bits at once and must be taken to
// pieces, not looked up whole. AppendArg walks the entries in this order, so the order fixes the
// log text: GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT is logged as
// GL_DEPTH_BUFFER_BIT|GL_COLOR_BUFFER_BIT however the caller wrote it. Reordering the entries
// would change the expected strings of tests.
constexpr std::array kClearBitNames = {
    GL_NAME(GL_DEPTH_BUFFER_BIT),
    GL_NAME(GL_ACCUM_BUFFER_BIT),
    GL_NAME(GL_STENCIL_BUFFER_BIT),
    GL_NAME(GL_COLOR_BUFFER_BIT),
};

#undef GL_NAME

// One table serves every call, so two names for one value would make the log ambiguous.
constexpr bool AllValuesDistinct() {
  for (std::size_t i = 0; i < kEnumNames.size(); ++i) {
    // Starting at i + 1 compares each pair once and never an entry with itself, which would always
    // match.
    for (std::size_t j = i + 1; j < kEnumNames.size(); ++j) {
      if (kEnumNames[i].value == kEnumNames[j].value) return false;
    }
  }
  return true;
}
// Evaluated while compiling, so it costs a test run nothing. Adding GL_NONE, for instance, would
// stop the build, since it is 0 like GL_POINTS.
static_assert(AllValuesDistinct(), "two names in the enum table share a value");

}  // namespace

// A linear search is enough, as Record formats arguments only while recording is on. The view
// returned refers to a string literal and stays valid for the whole program.
std::string_view EnumName(GLenum value) {
  const auto* found =
      std::find_if(kEnumNames.begin(), kEnumNames.end(), [value](const NamedValue& e) { return e.value == value; });
  // The empty view is the signal on which AppendArg falls back to the number.
  return found == kEnumNames.end() ? std::string_view{} : found->name;
}

// The span refers to a constant with static storage, so callers may keep it.
std::span<const NamedValue> ClearBitNames() { return kClearBitNames; }

}  // namespace plat::testing::recording
