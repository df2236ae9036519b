// The backend's libraries, each opened by its versioned name the first time one of its entry
// points is wanted, and all of them when the backend is tried.
#include "WaylandLibraries.h"

#include "CairoLibrary.h"
#include "ClientLibrary.h"
#include "CursorLibrary.h"
#include "DecorLibrary.h"
#include "EglWindowLibrary.h"
#include "XkbLibrary.h"

namespace plat::wayland {
namespace {

template <class Entries>
Entries Open(const char* name) {
  const core::SystemLibrary library{name};
  Entries entries;
  BindEntries(library, entries);
  return entries;
}

// A table that cannot be made is tried again when next wanted: the static stays unset.
template <class Entries>
const Entries& Opened(const char* name) {
  static const Entries entries = Open<Entries>(name);
  return entries;
}

}  // namespace

const ClientEntries& Client() { return Opened<ClientEntries>("libwayland-client.so.0"); }
const CursorEntries& Cursor() { return Opened<CursorEntries>("libwayland-cursor.so.0"); }
const EglWindowEntries& EglWindow() { return Opened<EglWindowEntries>("libwayland-egl.so.1"); }
const DecorEntries& Decor() { return Opened<DecorEntries>("libdecor-0.so.0"); }
const XkbEntries& Xkb() { return Opened<XkbEntries>("libxkbcommon.so.0"); }
const CairoEntries& Cairo() { return Opened<CairoEntries>("libcairo.so.2"); }

void OpenLibraries() {
  (void)Client();
  (void)EglWindow();
  (void)Cursor();
  (void)Xkb();
  (void)Cairo();
}

}  // namespace plat::wayland
