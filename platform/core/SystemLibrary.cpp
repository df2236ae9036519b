// Opening a window system's libraries at run time: dlopen by versioned name into the global
// scope, entry points from the global scope first (see SystemLibrary.h).
#include "SystemLibrary.h"

#include <dlfcn.h>

#include "platform/Exceptions.h"

namespace plat::core {

SystemLibrary::SystemLibrary(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // RTLD_GLOBAL: a preloaded tool that looks the real function up with RTLD_NEXT finds it,
    // and a library opened later that needs this one shares it.
    handle_ = ::dlopen(name, RTLD_NOW | RTLD_GLOBAL);
    if (handle_ != nullptr) {
      name_ = name;
      return;
    }
  }
  throw Exception(std::string(names.size() > 0 ? *names.begin() : "a library") + " not found");
}

void* SystemLibrary::OptionalEntry(const char* symbol) const {
  if (void* interposed = ::dlsym(RTLD_DEFAULT, symbol)) {
    return interposed;
  }
  return ::dlsym(handle_, symbol);
}

void* SystemLibrary::Entry(const char* symbol) const {
  if (void* entry = OptionalEntry(symbol)) {
    return entry;
  }
  throw Exception(name_ + ": no " + symbol);
}

}  // namespace plat::core
