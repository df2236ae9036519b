// A system library that a backend opens by its versioned name when it is tried, rather than
// one the program links: a program then starts wherever one window system's libraries exist
// and pays nothing for the others. Unix only; Windows programs link the system's DLLs.
#pragma once

#include <initializer_list>
#include <string>

namespace plat::core {

class SystemLibrary {
 public:
  // Opens the first of `names` (versioned names, "libX11.so.6") that the loader finds, into
  // the global scope so that its entry points resolve as a linked library's would. Raises
  // Exception "<first name> not found" when none can be opened.
  explicit SystemLibrary(std::initializer_list<const char*> names);
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;
  // Never closed: a library's own threads, atexit handlers and the objects it handed out
  // outlive any one backend.
  ~SystemLibrary() = default;

  // The name under which it was opened.
  [[nodiscard]] const std::string& Name() const { return name_; }

  // The entry point `symbol`, looked up in the global scope first, so that a library a
  // program or a tool preloads (a tracer, the tests' swap counter) sees the calls as it
  // would with a linked library; raises Exception "<name>: no <symbol>" when it is absent.
  [[nodiscard]] void* Entry(const char* symbol) const;
  // The same, nullptr when absent: for entry points that only some versions have.
  [[nodiscard]] void* OptionalEntry(const char* symbol) const;

  // Sets `slot` to the entry point `symbol`, typed as the slot is.
  template <class Function>
  void Bind(Function*& slot, const char* symbol) const {
    slot = reinterpret_cast<Function*>(Entry(symbol));
  }

 private:
  void* handle_ = nullptr;
  std::string name_;
};

}  // namespace plat::core
