// libFuzzer target for the window-description reader. Every input is read twice: into the
// demo's main window, whose entries build the real view, camera and timer on the testing
// backend, and into the persistence tests' form, which has a property of every kind.
//
// A finding is a crash, a sanitizer report, a leak, a hang, or one of these:
//   - reading raises anything but an EReadError that names a line of the text;
//   - text that was read writes out as a description that does not read back, or whose
//     written form keeps changing when it is read and written again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Dif.h"
#include "Fixtures.h"
#include "platform/Backend.h"
#include "platform/Description.h"
#include "platform/Exceptions.h"
#include "platform/testing/CallLog.h"
#include "platform/testing/TestingBackend.h"

namespace {

constexpr std::string_view kSource = "FUZZ";

[[noreturn]] void Finding(std::string_view what, std::string_view detail, std::string_view text) {
  std::fprintf(stderr, "finding: %.*s\n%.*s\n--- input ---\n%.*s\n--- end ---\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(detail.size()), detail.data(), static_cast<int>(text.size()), text.data());
  std::abort();
}

int LineCount(std::string_view text) {
  int lines = 1;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// "FUZZ line N: ..." with N a line of the text (or the one after its last newline).
bool NamesALine(std::string_view message, std::string_view text) {
  const std::string prefix = std::string(kSource) + " line ";
  if (!message.starts_with(prefix)) return false;
  message.remove_prefix(prefix.size());
  int line = 0;
  std::size_t digits = 0;
  while (digits < message.size() && digits < 9 && message[digits] >= '0' && message[digits] <= '9') {
    line = line * 10 + (message[digits] - '0');
    ++digits;
  }
  return digits > 0 && message.substr(digits).starts_with(": ") && line >= 1 && line <= LineCount(text);
}

struct Freed {
  void operator()(plat::TComponent* form) const { plat::Free(form); }
};
template <class Form>
using FormPtr = std::unique_ptr<Form, Freed>;

// Reads `text` into a new form; the written form when it was read, nothing when the reader
// rejected it as it should.
template <class Form>
std::optional<std::string> ReadAndWrite(std::string_view text, std::string_view input) {
  FormPtr<Form> form(new Form(nullptr));
  try {
    plat::ReadDescription(*form, text, kSource);
  } catch (const plat::EReadError& error) {
    if (!NamesALine(error.what(), text)) Finding("a read error that names no line of the text", error.what(), input);
    return std::nullopt;
  } catch (const std::exception& error) {
    Finding("reading raised something other than EReadError", error.what(), input);
  } catch (...) {
    Finding("reading raised something other than EReadError", "not a std::exception", input);
  }
  return plat::WriteDescription(*form);
}

template <class Form>
void CheckReader(std::string_view input) {
  const auto written = ReadAndWrite<Form>(input, input);
  if (!written) return;
  // A value equal to its storage default is not written even where its owner constructs
  // something else (a black ambient colour, whose owner starts it at 0x333333), so the first
  // written form may lose such a value; what is written from then on must stay the same.
  const auto again = ReadAndWrite<Form>(*written, input);
  if (!again) Finding("the written form of accepted text does not read back", *written, input);
  const auto settled = ReadAndWrite<Form>(*again, input);
  if (!settled) Finding("the written form of accepted text does not read back", *again, input);
  if (*settled != *again) {
    Finding("the written form changes when read and written again", *again + "---\n" + *settled, input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // Neither the call log nor the setter log may grow from one input to the next.
  plat::testing::CallLog::Instance().SetRecording(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  plat::InstallBackend(std::make_unique<plat::testing::TestingBackend>());
  CheckReader<dif::TForm1>(input);
  CheckReader<persistence_test::TTestForm>(input);
  persistence_test::SetterLog().clear();
  plat::InstallBackend(nullptr);
  return 0;
}
