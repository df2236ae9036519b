// Writes one entry of the call log per OpenGL call, "glEnable(GL_LIGHT3)", and formats
// nothing while recording is off, so that calls allocate nothing then.
#pragma once

#include <GL/gl.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/testing/CallLog.h"

namespace plat::testing::recording {

// Argument kinds that share a C type with another but read differently in the log.
struct Enum {
  GLenum value;
};
struct Bits {
  GLbitfield value;
};
struct Hex {
  unsigned value;
};
// A pointer argument, shown as the `count` values that OpenGL reads through it.
struct Values {
  const GLfloat* data;
  int count;
};

void AppendArg(std::string& out, Enum arg);
void AppendArg(std::string& out, Bits arg);
void AppendArg(std::string& out, Hex arg);
void AppendArg(std::string& out, Values arg);
void AppendArg(std::string& out, GLint arg);
void AppendArg(std::string& out, GLfloat arg);
void AppendArg(std::string& out, GLdouble arg);

template <typename... Args>
void Record(std::string_view name, const Args&... args) {
  CallLog& log = CallLog::Instance();
  if (!log.Recording()) return;
  std::string entry(name);
  entry += '(';
  (AppendArg(entry, args), ...);
  entry += ')';
  log.Add(std::move(entry));
}

}  // namespace plat::testing::recording
