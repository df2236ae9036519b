// The keyboard: its keymap, the top-level window that has it, keys and their repeats into
// virtual-key codes with the text they type, and the modifiers.
#include <sys/mman.h>
#include <unistd.h>

#include <string_view>

#include "WaylandBackend.h"
#include "WaylandInput.h"
#include "WaylandMessageBox.h"
#include "platform/VirtualKeys.h"

namespace plat::wayland {
namespace {

Input& Of(void* data) { return *static_cast<Input*>(data); }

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

void Input::KeymapSent(std::uint32_t format, int fd, std::uint32_t size) {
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
void Input::KeyboardEntered(wl_surface* surface) {
  const WaylandWindow* window = WindowOf(surface);
  keyboardWindow_ = window != nullptr ? window->handle : 0;
  keyboardOnBox_ = box_ != nullptr && surface == box_->Surface();
}

void Input::KeyboardLeft() {
  keyboardWindow_ = 0;
  keyboardOnBox_ = false;
  repeat_.Stop();
}

void Input::KeyChanged(std::uint32_t time, std::uint32_t key, bool down) {
  SawTime(time);
  // Repeats of a held key come before what happened next.
  while (const std::optional<std::uint32_t> held = repeat_.TakeDue(time - 1)) Press(*held);
  const xkb_keycode_t code = key + kXkbOffset;
  if (keyboardOnBox_) {
    if (down) box_->KeyPressed(keymap_.VirtualKey(code));
    return;
  }
  if (!down) {
    repeat_.Released(code);
    const unsigned short vk = keymap_.VirtualKey(code);
    if (vk != 0 && keyboardWindow_ != 0) backend_.QueueKey(keyboardWindow_, vk, false, WithKey(Shift(), vk, false));
    return;
  }
  Press(code);
  // A modifier pressed meanwhile changes what the held key types, and repeats nothing itself.
  if (keymap_.Repeats(code)) repeat_.Pressed(code, time);
}

// A press or a repeat: the key down, then what it types.
void Input::Press(std::uint32_t code) {
  if (keyboardWindow_ == 0) return;
  const unsigned short vk = keymap_.VirtualKey(code);
  if (vk != 0) backend_.QueueKey(keyboardWindow_, vk, true, WithKey(Shift(), vk, true));
  for (const char32_t character : keymap_.Type(code)) backend_.QueueChar(keyboardWindow_, character, vk != 0);
}

void Input::ModifiersChanged(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                             std::uint32_t group) {
  keymap_.SetModifiers(depressed, latched, locked, group);
}

}  // namespace plat::wayland
