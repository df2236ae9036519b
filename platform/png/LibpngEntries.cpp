// Opening libpng at run time (LibpngEntries.h).
#include "LibpngEntries.h"

#include "SystemLibrary.h"

namespace plat::libpng {
namespace {

Entries Bind(const core::SystemLibrary& library) {
  Entries entries;
#define OGL_LIBPNG_BIND(name) library.Bind(entries.name, #name);
  OGL_LIBPNG_ENTRIES(OGL_LIBPNG_BIND)
#undef OGL_LIBPNG_BIND
  return entries;
}

}  // namespace

const Entries& Open() {
  static const core::SystemLibrary library{"libpng16.so.16"};
  static const Entries entries = Bind(library);
  return entries;
}

}  // namespace plat::libpng
