// Text between our UTF-8 and the system's: UTF-16 for the wide calls, and the system's own
// text for an error code.
#include "Win32Text.h"

#include <algorithm>

#include "platform/Utf8.h"

namespace plat::win32 {

std::string SystemErrorText(DWORD error) {
  char* buffer = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = length != 0 ? std::string(buffer, length) : "error " + std::to_string(error);
  LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) text.pop_back();
  return text;
}

std::wstring WideText(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  const int size = static_cast<int>(valid.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, valid.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, valid.data(), size, wide.data(), length);
  return wide;
}

}  // namespace plat::win32
