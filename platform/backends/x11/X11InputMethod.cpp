// The input method: opened for the program's locale, a context per top-level window, and the
// text of key presses in UTF-8 turned into code points.
#include "X11InputMethod.h"

#include <X11/Xutil.h>

#include <array>
#include <clocale>
#include <cstring>
#include <vector>

namespace plat::x11 {
namespace {

// Decodes UTF-8; a malformed byte stands for itself.
std::u32string DecodeUtf8(const char* text, std::size_t size) {
  std::u32string out;
  for (std::size_t i = 0; i < size;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > size) {
      out.push_back(lead);
      ++i;
      continue;
    }
    char32_t code = lead & (0x7FU >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
    out.push_back(code);
    i += length;
  }
  return out;
}

bool OffersPlainStyle(XIM method) {
  XIMStyles* styles = nullptr;
  if (XGetIMValues(method, XNQueryInputStyle, &styles, nullptr) != nullptr || styles == nullptr) return false;
  bool found = false;
  for (unsigned short i = 0; i < styles->count_styles; ++i) {
    if (styles->supported_styles[i] == (XIMPreeditNothing | XIMStatusNothing)) found = true;
  }
  XFree(styles);
  return found;
}

}  // namespace

InputMethod::InputMethod(Display* display) : display_(display) {}

void InputMethod::Open() {
  opened_ = true;
  // HACK: a program that never set its locale runs in "C", which has no compose table and
  // no UTF-8 input; the character type then comes from the environment, as most toolkits do.
  // Chosen here, not with the connection: loading the locale's tables costs a program that
  // never types about 250 KiB of memory.
  if (std::strcmp(std::setlocale(LC_CTYPE, nullptr), "C") == 0) std::setlocale(LC_CTYPE, "");
  if (XSupportsLocale() == False) return;
  XSetLocaleModifiers("");
  method_ = XOpenIM(display_, nullptr, nullptr, nullptr);
  if (method_ != nullptr && !OffersPlainStyle(method_)) {
    XCloseIM(method_);
    method_ = nullptr;
  }
}

InputMethod::~InputMethod() {
  if (method_ != nullptr) XCloseIM(method_);
}

XIC InputMethod::CreateContext(Window topLevel, long eventMask) {
  if (!opened_) Open();
  if (method_ == nullptr) return nullptr;
  XIC context = XCreateIC(method_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, topLevel,
                          XNFocusWindow, topLevel, nullptr);
  if (context == nullptr) return nullptr;
  unsigned long filtered = 0;
  if (XGetICValues(context, XNFilterEvents, &filtered, nullptr) == nullptr) {
    XSelectInput(display_, topLevel, eventMask | static_cast<long>(filtered));
  }
  return context;
}

std::u32string InputMethod::Text(XIC context, XKeyEvent& event) {
  std::array<char, 64> buffer{};
  if (context == nullptr) {
    // Without an input method, XLookupString gives Latin-1.
    const int size = XLookupString(&event, buffer.data(), static_cast<int>(buffer.size()), nullptr, nullptr);
    std::u32string out;
    for (int i = 0; i < size; ++i) out.push_back(static_cast<unsigned char>(buffer[static_cast<std::size_t>(i)]));
    return out;
  }
  Status status = 0;
  int size = Xutf8LookupString(context, &event, buffer.data(), static_cast<int>(buffer.size()), nullptr, &status);
  if (status == XBufferOverflow) {
    std::vector<char> larger(static_cast<std::size_t>(size));
    size = Xutf8LookupString(context, &event, larger.data(), size, nullptr, &status);
    if (status != XLookupChars && status != XLookupBoth) return {};
    return DecodeUtf8(larger.data(), static_cast<std::size_t>(size));
  }
  if (status != XLookupChars && status != XLookupBoth) return {};
  return DecodeUtf8(buffer.data(), static_cast<std::size_t>(size));
}

bool InputMethod::HandsBack(const XKeyEvent& event, bool filtered) {
  const bool down = event.type == KeyPress;
  const bool known = event.keycode < keyPressTimes_.size();
  const bool again = down && !filtered && known && keyPressTimes_[event.keycode] == event.time;
  if (down && filtered && known) keyPressTimes_[event.keycode] = event.time;
  return again;
}

}  // namespace plat::x11
