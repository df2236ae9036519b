// The keyboard's keymap, modifiers and compose sequences through xkbcommon.
#include "WaylandKeymap.h"

#include <utf8.h>

#include <array>
#include <iterator>

#include "KeySymbols.h"

namespace plat::wayland {

// A locale without a compose table leaves both composeTable_ and compose_ null, and Type() then
// skips composing altogether. The keymap and its state stay null until Load() succeeds, so the
// methods that need them check first.
Keymap::Keymap(xkb_context* context, const char* locale)
    : context_(context),
      composeTable_(xkb_compose_table_new_from_locale(context, locale, XKB_COMPOSE_COMPILE_NO_FLAGS)) {
  if (composeTable_ != nullptr) compose_ = xkb_compose_state_new(composeTable_, XKB_COMPOSE_STATE_NO_FLAGS);
}

Keymap::~Keymap() {
  // xkbcommon's unref functions accept null, so this also holds when no table was found or no
  // keymap ever loaded. The context was only borrowed and is not released here.
  xkb_compose_state_unref(compose_);
  xkb_compose_table_unref(composeTable_);
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
}

bool Keymap::Load(std::string_view text) {
  // The compositor's text may end in the NUL that C strings need; xkbcommon counts it out.
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  // Keymap and state are both built in locals before the members are touched, so a failure at
  // either step leaves the previous pair working together.
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(context_, text.data(), text.size(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap == nullptr) return false;
  xkb_state* state = xkb_state_new(keymap);
  if (state == nullptr) {
    xkb_keymap_unref(keymap);
    return false;
  }
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
  if (compose_ != nullptr) xkb_compose_state_reset(compose_);
  return true;
}

void Keymap::SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
  // The compositor sends one effective layout, which goes in as the locked layout; the depressed
  // and latched layouts stay 0 so that nothing is added to it.
  if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

xkb_keysym_t Keymap::SymbolAt(xkb_keycode_t key, xkb_level_index_t level) const {
  const xkb_keysym_t* symbols = nullptr;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, key);
  // A level that the key lacks gives a count of 0, and one that yields several symbols has no
  // single answer; both become NoSymbol.
  const int count = xkb_keymap_key_get_syms_by_level(keymap_, key, layout, level, &symbols);
  return count == 1 ? symbols[0] : XKB_KEY_NoSymbol;
}

unsigned short Keymap::VirtualKey(xkb_keycode_t key) const {
  if (state_ == nullptr) return 0;
  const bool numLock = xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_NUM, XKB_STATE_MODS_EFFECTIVE) > 0;
  // The symbols of levels 0 and 1 are looked up whatever modifiers are held, so a key keeps its
  // virtual-key code while Shift is down; only Num Lock is passed on.
  return keysyms::VirtualKeyOf(SymbolAt(key, 0), SymbolAt(key, 1), numLock);
}

bool Keymap::Repeats(xkb_keycode_t key) const {
  return keymap_ != nullptr && xkb_keymap_key_repeats(keymap_, key) != 0;
}

TShiftState Keymap::Shift() const {
  TShiftState shift = 0;
  if (state_ == nullptr) return shift;
  const auto active = [this](const char* name) {
    // The query gives -1 for a modifier that the keymap does not have, so the test is for above 0,
    // not for non-zero.
    return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  if (active(XKB_MOD_NAME_SHIFT)) shift |= ssShift;
  if (active(XKB_MOD_NAME_CTRL)) shift |= ssCtrl;
  if (active(XKB_MOD_NAME_ALT)) shift |= ssAlt;
  return shift;
}

std::u32string Keymap::Type(xkb_keycode_t key) {
  if (state_ == nullptr) return {};
  const xkb_keysym_t symbol = xkb_state_key_get_one_sym(state_, key);
  // Feeding changes the compose state, so this must run once per press or repeat. Modifier symbols
  // are ignored by the feed: Shift pressed between a dead key and its letter leaves the sequence
  // intact.
  if (compose_ != nullptr && xkb_compose_state_feed(compose_, symbol) == XKB_COMPOSE_FEED_ACCEPTED) {
    switch (xkb_compose_state_get_status(compose_)) {
      case XKB_COMPOSE_COMPOSING:
        return {};
      case XKB_COMPOSE_CANCELLED:
        xkb_compose_state_reset(compose_);
        return {};
      case XKB_COMPOSE_COMPOSED: {
        std::array<char, 64> text{};
        const int size = xkb_compose_state_get_utf8(compose_, text.data(), text.size());
        xkb_compose_state_reset(compose_);
        std::u32string out;
        // The size returned is the full length without the NUL, even when the text was cut to fit.
        // Up to 63 bytes are taken; 64 or more are dropped, as a cut could fall inside a
        // character.
        if (size > 0 && static_cast<std::size_t>(size) < text.size()) {
          utf8::utf8to32(text.begin(), text.begin() + size, std::back_inserter(out));
        }
        return out;
      }
      case XKB_COMPOSE_NOTHING:
        break;
    }
  }
  const char32_t character = xkb_state_key_get_utf32(state_, key);
  return character != 0 ? std::u32string(1, character) : std::u32string();
}

}  // namespace plat::wayland
