// The entry points of a library that the program opens at run time instead of linking: a call
// site keeps the library's own name (glBegin, glXSwapBuffers), which a redirection header turns
// into the entry found on the first call and kept. The program's NEEDED entries then hold no
// OpenGL or window-system library, and only the libraries of the window system in use load.
#pragma once

#include <algorithm>
#include <cstddef>

namespace plat {

// A function's name as a template argument, so that each name has one slot of its own.
template <std::size_t Size>
struct EntryName {
  // Implicit: made from the string literal that OGL_LIBRARY_ENTRY gives.
  consteval EntryName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
  char text[Size];
};

// The entry point `Name` of the library that `Find` opens, typed as the system header declares
// it. Found once: `Find` raises Exception when the library or the name is absent, and a later
// call tries again.
template <void* (*Find)(const char*), class Function, EntryName Name>
Function LibraryEntry() {
  static const Function entry = reinterpret_cast<Function>(Find(Name.text));
  return entry;
}

}  // namespace plat

// What a redirection header defines each name as: `name` stays the system header's declaration,
// used only for its type, so that nothing refers to the library's own symbol.
#define OGL_LIBRARY_ENTRY(find, name) (::plat::LibraryEntry<find, decltype(&::name), #name>())
