// The keyboard's keymap as the compositor sends it: keys to virtual-key codes, the shift
// state and the text that keys type under the modifiers, dead keys through the locale's
// compose table, and a keymap that does not compile.
#include <gmock/gmock.h>
#include <linux/input-event-codes.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "WaylandKeymap.h"
#include "platform/VirtualKeys.h"

namespace plat::wayland {
namespace {

// The compositor's codes are Linux's; xkb's are 8 more.
constexpr xkb_keycode_t Xkb(unsigned linuxCode) { return linuxCode + 8; }

class KeymapTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(keymap.Load(Text("us", ""))) << "xkeyboard-config's US layout"; }
  void TearDown() override { xkb_context_unref(context); }

  // The keymap's text, as a compositor sends it: with its NUL.
  std::string Text(const char* layout, const char* variant) {
    const xkb_rule_names names{"evdev", "pc105", layout, variant, ""};
    xkb_keymap* made = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (made == nullptr) return {};
    char* text = xkb_keymap_get_as_string(made, XKB_KEYMAP_FORMAT_TEXT_V1);
    std::string copy(text, std::strlen(text) + 1);
    std::free(text);
    shiftMask = 1U << xkb_keymap_mod_get_index(made, XKB_MOD_NAME_SHIFT);
    ctrlMask = 1U << xkb_keymap_mod_get_index(made, XKB_MOD_NAME_CTRL);
    xkb_keymap_unref(made);
    return copy;
  }

  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  // C.UTF-8's compose table is the one of every UTF-8 locale of libX11.
  Keymap keymap{context, "C.UTF-8"};
  std::uint32_t shiftMask = 0;
  std::uint32_t ctrlMask = 0;
};

TEST_F(KeymapTest, KeysGiveTheirVirtualKeyCodesUnderAnyModifier) {
  struct Case {
    unsigned key;
    unsigned short vk;
  };
  for (const std::uint32_t mods : {0U, shiftMask, ctrlMask}) {
    keymap.SetModifiers(mods, 0, 0, 0);
    for (const Case c : {Case{KEY_A, 'A'}, Case{KEY_1, '1'}, Case{KEY_LEFT, VK_LEFT}, Case{KEY_ESC, VK_ESCAPE},
                         Case{KEY_LEFTSHIFT, VK_SHIFT}, Case{KEY_ENTER, VK_RETURN}}) {
      EXPECT_EQ(keymap.VirtualKey(Xkb(c.key)), c.vk) << "key " << c.key << " with modifiers " << mods;
    }
  }
}

TEST_F(KeymapTest, TheModifiersGiveTheShiftStateAndWhatAKeyTypes) {
  EXPECT_EQ(keymap.Shift(), 0);
  EXPECT_EQ(keymap.Type(Xkb(KEY_A)), U"a");
  keymap.SetModifiers(shiftMask, 0, 0, 0);
  EXPECT_EQ(keymap.Shift(), ssShift);
  EXPECT_EQ(keymap.Type(Xkb(KEY_A)), U"A");
  EXPECT_EQ(keymap.Type(Xkb(KEY_1)), U"!");
  keymap.SetModifiers(ctrlMask, 0, 0, 0);
  EXPECT_EQ(keymap.Shift(), ssCtrl);
  EXPECT_EQ(keymap.Type(Xkb(KEY_A)), U"\x01") << "Ctrl+A";
  keymap.SetModifiers(0, 0, 0, 0);
  EXPECT_EQ(keymap.Type(Xkb(KEY_LEFT)), U"") << "a key without a character types nothing";
}

TEST_F(KeymapTest, OnlyKeysThatTypeOrMoveRepeat) {
  EXPECT_TRUE(keymap.Repeats(Xkb(KEY_A)));
  EXPECT_TRUE(keymap.Repeats(Xkb(KEY_LEFT)));
  EXPECT_FALSE(keymap.Repeats(Xkb(KEY_LEFTSHIFT)));
}

TEST_F(KeymapTest, ADeadKeyComposesWithTheNextAndACancelledSequenceTypesNothing) {
  ASSERT_TRUE(keymap.Load(Text("us", "intl")));
  // On the international layout the apostrophe's key is the dead acute accent.
  EXPECT_EQ(keymap.Type(Xkb(KEY_APOSTROPHE)), U"");
  EXPECT_EQ(keymap.Type(Xkb(KEY_E)), U"\u00e9");
  EXPECT_EQ(keymap.Type(Xkb(KEY_E)), U"e") << "the sequence is over";
  EXPECT_EQ(keymap.Type(Xkb(KEY_APOSTROPHE)), U"");
  EXPECT_EQ(keymap.Type(Xkb(KEY_Q)), U"") << "no acute q";
  EXPECT_EQ(keymap.Type(Xkb(KEY_Q)), U"q");
}

TEST_F(KeymapTest, AKeymapThatDoesNotCompileLeavesTheOneBefore) {
  EXPECT_FALSE(keymap.Load("xkb_keymap { this is no keymap"));
  EXPECT_TRUE(keymap.Loaded());
  EXPECT_EQ(keymap.Type(Xkb(KEY_A)), U"a");
  Keymap none(context, "C.UTF-8");
  EXPECT_FALSE(none.Loaded());
  EXPECT_EQ(none.VirtualKey(Xkb(KEY_A)), 0) << "no keymap yet";
  EXPECT_EQ(none.Type(Xkb(KEY_A)), U"");
}

}  // namespace
}  // namespace plat::wayland
