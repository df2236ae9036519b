// How the testing backend writes its calls into the call log: entries built only while the
// log records, and the spelling of their arguments.
#pragma once

#include <cstdint>
#include <string>

#include "platform/testing/CallLog.h"

namespace plat::testing {

// Builds the entry only while the log records, so that a test can watch allocations.
template <class MakeEntry>
void Log(MakeEntry&& make) {
  if (CallLog::Instance().Recording()) CallLog::Instance().Add(make());
}

inline std::string Num(std::uintmax_t value) { return std::to_string(value); }
inline std::string Int(long long value) { return std::to_string(value); }
inline std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace plat::testing
