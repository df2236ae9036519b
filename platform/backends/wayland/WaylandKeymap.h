// The keyboard's keymap through xkbcommon: the keymap that the compositor sends, the state of
// its modifiers as the compositor reports them, and what a key gives: its virtual-key code, the
// shift state, whether it repeats, and the text it types through the locale's compose table
// (dead keys, the Compose key).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "XkbLibrary.h"
#include "platform/Event.h"

namespace plat::wayland {

class Keymap {
 public:
  // `locale` names the compose table (LC_ALL, LC_CTYPE or LANG as the program has them);
  // without a table for it, keys type their own symbols' characters only.
  Keymap(xkb_context* context, const char* locale);
  ~Keymap();
  Keymap(const Keymap&) = delete;
  Keymap& operator=(const Keymap&) = delete;

  // Compiles the keymap in xkb's text form; false, keeping the one before, when it does not
  // compile. A new keymap starts with no modifiers and no sequence being composed.
  bool Load(std::string_view text);
  [[nodiscard]] bool Loaded() const { return state_ != nullptr; }
  void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);

  // Keys are xkb's key codes (the compositor's code plus 8).
  [[nodiscard]] unsigned short VirtualKey(xkb_keycode_t key) const;
  [[nodiscard]] bool Repeats(xkb_keycode_t key) const;
  // Shift, Ctrl and Alt as the modifiers have them now.
  [[nodiscard]] TShiftState Shift() const;
  // What a press of the key types: nothing in the middle of a compose sequence or after it
  // was cancelled, the composed text at its end, else the key's own character (control
  // characters included, as Ctrl+A gives U+0001).
  [[nodiscard]] std::u32string Type(xkb_keycode_t key);

 private:
  [[nodiscard]] xkb_keysym_t SymbolAt(xkb_keycode_t key, xkb_level_index_t level) const;

  xkb_context* context_;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  xkb_compose_table* composeTable_ = nullptr;
  xkb_compose_state* compose_ = nullptr;
};

}  // namespace plat::wayland
