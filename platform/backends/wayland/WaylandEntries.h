// What every table of a run-time library's entry points is made of: one pointer per entry
// point, typed as the library's header declares the function, bound by its own name.
// A table's header declares its members and its binding before it redirects the names to
// the table, so that both expand the names as the library's header has them.
#pragma once

#include "SystemLibrary.h"

#define OGL_ENTRY_MEMBER(name) decltype(&::name) name = nullptr;
#define OGL_ENTRY_BIND(name) library.Bind(entries.name, #name);
// The table `Table` of the entry points that `LIST(X)` names, and its binding.
#define OGL_ENTRY_TABLE(Table, LIST) \
  struct Table {                     \
    LIST(OGL_ENTRY_MEMBER)           \
  };                                 \
  inline void BindEntries(const core::SystemLibrary& library, Table& entries) { LIST(OGL_ENTRY_BIND) }
