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

}  // namespace

// A table that cannot be made is tried again when next wanted: the statics stay unset.
const ClientEntries& Client() {
  static const auto entries = Open<ClientEntries>("libwayland-client.so.0");
  return entries;
}
const CursorEntries& Cursor() {
  static const auto entries = Open<CursorEntries>("libwayland-cursor.so.0");
  return entries;
}
const EglWindowEntries& EglWindow() {
  static const auto entries = Open<EglWindowEntries>("libwayland-egl.so.1");
  return entries;
}
const DecorEntries& Decor() {
  static const auto entries = Open<DecorEntries>("libdecor-0.so.0");
  return entries;
}
const XkbEntries& Xkb() {
  static const auto entries = Open<XkbEntries>("libxkbcommon.so.0");
  return entries;
}
const CairoEntries& Cairo() {
  static const auto entries = Open<CairoEntries>("libcairo.so.2");
  return entries;
}

void OpenLibraries() {
  (void)Client();
  (void)EglWindow();
  (void)Cursor();
  (void)Xkb();
  (void)Cairo();
}

}  // namespace plat::wayland
