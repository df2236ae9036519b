// Choosing the window system at start-up: the one OGL_PLATFORM names, else the first backend
// compiled in that can start here, saying why the ones before it could not.
#include <string>

#include "platform/Backend.h"
#include "platform/ClassInfo.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"

namespace plat {
namespace {

std::string Names(std::span<const BackendEntry> backends) {
  std::string names;
  for (const BackendEntry& entry : backends) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names.empty() ? "none" : names;
}

// Each reason is named after its backend when there is more than one to tell apart.
void AddReason(std::string& reasons, std::size_t backends, std::string_view name, std::string_view why) {
  reasons += (reasons.empty() ? "" : "; ") + (backends > 1 ? std::string(name) + ": " : "") + std::string(why);
}

}  // namespace

std::unique_ptr<Backend> ChooseBackend(std::span<const BackendEntry> compiledIn, const char* forced) {
  if (forced != nullptr && *forced != '\0') {
    for (const BackendEntry& entry : compiledIn) {
      if (!SameName(entry.name, forced)) continue;
      try {
        return entry.open();
      } catch (const std::exception& error) {
        throw Exception("OGL_PLATFORM=" + std::string(forced) + ": " + error.what());
      }
    }
    throw Exception("OGL_PLATFORM=" + std::string(forced) +
                    " is not a window system of this program; built in: " + Names(compiledIn));
  }
  std::string reasons;
  bool failed = false;  // a window system was named and could not start
  for (const BackendEntry& entry : compiledIn) {
    if (entry.absent != nullptr) {
      if (std::string why = entry.absent(); !why.empty()) {
        AddReason(reasons, compiledIn.size(), entry.name, why);
        continue;
      }
    }
    try {
      // A program that means to show a window and has no display ends, unless it asked to
      // run without one.
      if (entry.unasked != nullptr) {
        if (std::string why = entry.unasked(); !why.empty()) throw EWindowSystemAbsent(why);
      }
      std::unique_ptr<Backend> backend = entry.open();
      // A program that falls back (to the headless backend, past a display it could not
      // open) tells why, once.
      if (!reasons.empty() && (failed || entry.lastResort)) {
        WriteDiagnostic(reasons + "; using " + std::string(entry.name));
      }
      return backend;
    } catch (const std::exception& error) {
      failed = failed || dynamic_cast<const EWindowSystemAbsent*>(&error) == nullptr;
      AddReason(reasons, compiledIn.size(), entry.name, error.what());
    }
  }
  throw Exception(reasons.empty() ? "no window system is built into this program" : reasons);
}

}  // namespace plat
