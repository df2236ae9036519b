// One log of every call that tests watch, window-system and OpenGL alike, in the order made.
// Entries read like the call: "GetDC(2)", "glClear(GL_DEPTH_BUFFER_BIT)".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::testing {

class CallLog {
 public:
  static CallLog& Instance();

  // Appends an entry while recording is on; off, nothing is stored and nothing allocated.
  void Add(std::string entry);
  void SetRecording(bool on) { recording_ = on; }
  [[nodiscard]] bool Recording() const { return recording_; }

  [[nodiscard]] const std::vector<std::string>& Entries() const { return entries_; }
  // The entries that start with `prefix`, in order.
  [[nodiscard]] std::vector<std::string> Matching(std::string_view prefix) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::string> entries_;
  bool recording_ = true;
};

// Formats a float as the shortest text that reads back to the same bits.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// Builds "name(a, b, ...)" from already formatted arguments.
std::string FormatCall(std::string_view name, std::initializer_list<std::string_view> args);

}  // namespace plat::testing
