// What every scene helper's core-profile drawing makes in a context: its program, a vertex
// array and a buffer of its own (made and deleted in HelperShaders.h). OpenGL's names, without
// OpenGL's headers, so that the helpers' headers need none.
#pragma once

namespace ogl {

// The three objects, 0 before they are made and after they are deleted.
struct HelperObjects {
  unsigned program = 0;      // the linked shader program
  unsigned vertexArray = 0;  // its vertex array, which records the buffer's attributes
  unsigned buffer = 0;       // the vertices it draws
};

}  // namespace ogl
