// The entry points of a library that the program opens at run time instead of linking: a call
// site keeps the library's own name (glBegin, glXSwapBuffers), which a redirection header turns
// into the entry found on the first call and kept. The program's NEEDED entries then hold no
// OpenGL or window-system library, and only the libraries of the window system in use load.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace plat {

// A function's name as a template argument, so that each name has one slot of its own.
template <std::size_t Size>
struct EntryName {
  // Implicit: made from the string literal that OGL_LIBRARY_ENTRY gives.
  consteval EntryName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
  char text[Size];
};

template <void* (*Find)(const char*), class Function, EntryName Name>
class LibraryEntry;

// The entry point `Name` of the library that `Find` opens, typed as the system header declares
// it. The slot starts at a function that looks the name up, keeps what it found and calls it,
// so that every later call costs what a call through a linked library's table does. `Find`
// raises Exception when the library or the name is absent; the slot then stays as it was and
// the next call looks again.
template <void* (*Find)(const char*), class Result, class... Arguments, EntryName Name>
class LibraryEntry<Find, Result (*)(Arguments...), Name> {
 public:
  using Function = Result (*)(Arguments...);

  static Function Slot() { return slot_.load(std::memory_order_relaxed); }

 private:
  static Result LookUpAndCall(Arguments... arguments) {
    const auto found = reinterpret_cast<Function>(Find(Name.text));
    slot_.store(found, std::memory_order_relaxed);
    return found(arguments...);
  }

  // Relaxed: threads that race on the first call store the same address.
  static inline std::atomic<Function> slot_{&LookUpAndCall};
};

}  // namespace plat

// What a redirection header defines each name as: `name` stays the system header's declaration,
// used only for its type, so that nothing refers to the library's own symbol.
#define OGL_LIBRARY_ENTRY(find, name) (::plat::LibraryEntry<find, decltype(&::name), #name>::Slot())
