// The testing backend's OpenGL entry points: those a test provided, logged as they are asked for.
#include "platform/testing/CallLog.h"
#include "platform/testing/TestingBackend.h"

namespace plat::testing {

void* TestingBackend::wglGetProcAddress(const char* name) {
  const auto it = entryPoints_.find(name);
  void* address = it == entryPoints_.end() ? nullptr : it->second;
  if (CallLog::Instance().Recording()) {
    CallLog::Instance().Add(std::string("wglGetProcAddress(") + name + ") -> " +
                            (address != nullptr ? "provided" : "0"));
  }
  return address;
}

}  // namespace plat::testing
