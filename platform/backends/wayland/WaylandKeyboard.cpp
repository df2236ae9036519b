// The keyboard: its keymap, the window its keys go to, keys and their repeats into
// virtual-key codes with the text they type, and the modifiers.
#include "WaylandKeyboard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "WaylandBackend.h"
#include "WaylandInput.h"
#include "WaylandMessageBox.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"
#include "platform/VirtualKeys.h"

namespace plat::wayland {
namespace {

Keyboard& Of(void* data) { return *static_cast<Keyboard*>(data); }

// xkbcommon's complaints (a keymap that does not compile, a compose file it cannot read) come
// out as the library's other lines do.
__attribute__((format(printf, 3, 0))) void Log(xkb_context* /*context*/, xkb_log_level /*level*/, const char* format,
                                               va_list arguments) {
  std::array<char, 512> text{};
  std::vsnprintf(text.data(), text.size(), format, arguments);
  std::string_view line(text.data());
  while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  WriteDiagnostic(std::string("keyboard: ") + std::string(line));
}

xkb_context* MakeContext() {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (context == nullptr) throw Exception("xkbcommon cannot make a keyboard context");
  xkb_context_set_log_fn(context, &Log);
  return context;
}

// The locale whose compose table the keyboard uses, as setlocale() would choose it.
const char* Locale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// The compositor's key codes are Linux's; xkb's are 8 more.
constexpr std::uint32_t kXkbOffset = 8;

// The compositor sends the modifiers after the key that changed them; the books want a
// modifier key's own state after it.
TShiftState WithKey(TShiftState shift, unsigned short key, bool down) {
  const TShiftState flag = key == VK_SHIFT     ? ssShift
                           : key == VK_CONTROL ? ssCtrl
                           : key == VK_MENU    ? ssAlt
                                               : TShiftState{0};
  return down ? shift | flag : shift & ~flag;
}

}  // namespace

const wl_keyboard_listener kKeyboardListener = {
    .keymap = [](void* data, wl_keyboard* /*keyboard*/, std::uint32_t format, int fd,
                 std::uint32_t size) { Of(data).KeymapSent(format, fd, size); },
    .enter = [](void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/, wl_surface* surface,
                wl_array* /*keys*/) { Of(data).KeyboardEntered(surface); },
    .leave = [](void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                wl_surface* /*surface*/) { Of(data).KeyboardLeft(); },
    .key = [](void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/, std::uint32_t time, std::uint32_t key,
              std::uint32_t state) { Of(data).KeyChanged(time, key, state == WL_KEYBOARD_KEY_STATE_PRESSED); },
    .modifiers = [](void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/, std::uint32_t depressed,
                    std::uint32_t latched, std::uint32_t locked,
                    std::uint32_t group) { Of(data).ModifiersChanged(depressed, latched, locked, group); },
    .repeat_info = [](void* data, wl_keyboard* /*keyboard*/, std::int32_t rate,
                      std::int32_t delay) { Of(data).RepeatInfo(rate, delay); },
};

Keyboard::Keyboard(Input& seat) : seat_(seat), keys_(MakeContext()), keymap_(keys_, Locale()) {}

Keyboard::~Keyboard() {
  Release();
  xkb_context_unref(keys_);
}

void Keyboard::SeatHas(bool has, wl_seat* seat) {
  if (has && device_ == nullptr) {
    device_ = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(device_, &kKeyboardListener, this);
  } else if (!has && device_ != nullptr) {
    Release();
    KeyboardLeft();
  }
}

// From version 3 on the compositor is told, so that it forgets the device too.
void Keyboard::Release() {
  if (device_ == nullptr) return;
  if (seat_.Version() >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
    wl_keyboard_release(device_);
  } else {
    wl_keyboard_destroy(device_);
  }
  device_ = nullptr;
}

void Keyboard::Forget(const WaylandWindow& window) {
  if (window_ == window.handle) KeyboardLeft();
  if (pressed_ == window.handle) PointerPressed(0);
}

// The compositor sends our keyboard a host's keys too, at the host's top-level surface: a
// press on our surfaces tells that the user means them for us, one on the host's that they
// are the host's again.
void Keyboard::PointerPressed(HWND window) {
  const HWND had = Target();
  pressed_ = window;
  if (had != Target()) repeat_.Stop();
}

void Keyboard::SawTime(std::uint32_t time) { clock_.Saw(time, seat_.NowMs()); }

std::optional<Keyboard::Time> Keyboard::NextRepeat(Time now) const {
  const std::optional<std::uint32_t> due = repeat_.NextDue();
  if (!due) return std::nullopt;
  const std::int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return std::max(Time(std::chrono::milliseconds(clock_.OursAt(*due, nowMs))), now);
}

void Keyboard::Repeat(Time now) {
  const std::uint32_t theirs = clock_.TheirsAt(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  while (const std::optional<std::uint32_t> key = repeat_.TakeDue(theirs)) Press(*key);
}

void Keyboard::KeymapSent(std::uint32_t format, int fd, std::uint32_t size) {
  repeat_.Stop();
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    // From version 7 on the compositor may share the memory read-only: it is mapped private.
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text != MAP_FAILED) {
      keymap_.Load(std::string_view(static_cast<const char*>(text), size));
      munmap(text, size);
    }
  }
  close(fd);
}

// Keys held when the keyboard comes are not pressed here: as on Win32, the window hears only
// what happens while it has the keyboard.
void Keyboard::KeyboardEntered(wl_surface* surface) {
  const WaylandWindow* window = seat_.WindowOf(surface);
  window_ = window != nullptr ? window->handle : 0;
  MessageBoxWindow* box = seat_.Box();
  onBox_ = box != nullptr && surface == box->Surface();
  onHost_ = window == nullptr && !onBox_ && seat_.Backend().HostsForeignWindows();
}

// Leaving the host's top-level takes the keys from us too, until the next press on ours; a
// compositor may give the keyboard to our subsurface pressed and then back to the host's.
void Keyboard::KeyboardLeft() {
  if (onHost_) pressed_ = 0;
  window_ = 0;
  onBox_ = false;
  onHost_ = false;
  repeat_.Stop();
}

void Keyboard::KeyChanged(std::uint32_t time, std::uint32_t key, bool down) {
  SawTime(time);
  // Repeats of a held key come before what happened next.
  while (const std::optional<std::uint32_t> held = repeat_.TakeDue(time - 1)) Press(*held);
  const xkb_keycode_t code = key + kXkbOffset;
  if (onBox_) {
    if (down) seat_.Box()->KeyPressed(keymap_.VirtualKey(code));
    return;
  }
  if (!down) {
    repeat_.Released(code);
    const unsigned short vk = keymap_.VirtualKey(code);
    if (vk != 0 && Target() != 0) seat_.Backend().QueueKey(Target(), vk, false, WithKey(seat_.Shift(), vk, false));
    return;
  }
  Press(code);
  // A modifier pressed meanwhile changes what the held key types, and repeats nothing itself.
  if (keymap_.Repeats(code)) repeat_.Pressed(code, time);
}

// A press or a repeat: the key down, then what it types.
void Keyboard::Press(std::uint32_t code) {
  const HWND target = Target();
  if (target == 0) return;
  const unsigned short vk = keymap_.VirtualKey(code);
  if (vk != 0) seat_.Backend().QueueKey(target, vk, true, WithKey(seat_.Shift(), vk, true));
  for (const char32_t character : keymap_.Type(code)) seat_.Backend().QueueChar(target, character, vk != 0);
}

void Keyboard::ModifiersChanged(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                                std::uint32_t group) {
  keymap_.SetModifiers(depressed, latched, locked, group);
}

}  // namespace plat::wayland
