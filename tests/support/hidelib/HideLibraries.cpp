// A preload for tests that makes the dynamic loader refuse chosen libraries, as on a machine
// that lacks them: dlopen of a name whose file name is listed in OGL_TEST_HIDDEN_LIBRARIES
// (separated by colons, "libdecor-0.so.0:libX11.so.6") fails. Libraries a program links are
// not affected; only those opened at run time.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

std::string_view FileName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool Hidden(const char* file) {
  const char* list = std::getenv("OGL_TEST_HIDDEN_LIBRARIES");
  if (file == nullptr || list == nullptr) {
    return false;
  }
  const std::string_view name = FileName(file);
  std::string_view rest = list;
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    if (rest.substr(0, colon) == name) {
      return true;
    }
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return false;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void* dlopen(const char* file, int mode) {
  using Open = void* (*)(const char*, int);
  static const auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "dlopen"));
  if (Hidden(file)) {
    return nullptr;
  }
  return real(file, mode);
}
