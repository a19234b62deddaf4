// Keys and text from an X keyboard, as the window layer gets them.
#include "platform/backends/x11/x11_keyboard.h"

#include <platform/ui/input.h>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace x11 = qs::backend::x11;
using qs::backend::Event;
using qs::backend::EventType;

namespace {

// Covers the ranges at their ends, the left, right and keypad twins that share one code, and the
// punctuation. The last row must give 0, even for symbols that do type a character.
TEST(X11Keys, KeySymbolsBecomeTheLayersVirtualKeys) {
  struct Case {
    unsigned keysym;
    unsigned vk;
  } cases[] = {
      {XK_a, 'A'},          {XK_Z, 'Z'},          {XK_0, '0'},           {XK_9, '9'},
      {XK_Return, VK_RETURN}, {XK_KP_Enter, VK_RETURN}, {XK_Escape, VK_ESCAPE}, {XK_Tab, VK_TAB},
      {XK_ISO_Left_Tab, VK_TAB}, {XK_BackSpace, VK_BACK}, {XK_Delete, VK_DELETE}, {XK_space, VK_SPACE},
      {XK_Shift_R, VK_SHIFT}, {XK_Control_L, VK_CONTROL}, {XK_Alt_L, VK_MENU}, {XK_Caps_Lock, VK_CAPITAL},
      {XK_Left, VK_LEFT},   {XK_KP_Up, VK_UP},    {XK_Next, VK_NEXT},    {XK_Home, VK_HOME},
      {XK_F1, VK_F1},       {XK_F4, VK_F4},       {XK_F12, VK_F12},      {XK_KP_7, VK_NUMPAD7},
      {XK_KP_Add, VK_ADD},  {XK_KP_Decimal, VK_DECIMAL}, {XK_period, VK_OEM_PERIOD}, {XK_comma, VK_OEM_COMMA},
      {XK_minus, VK_OEM_MINUS}, {XK_backslash, VK_OEM_5}, {XK_slash, VK_OEM_2}, {XK_bracketleft, VK_OEM_4},
      {XK_apostrophe, VK_OEM_7}, {XK_Super_L, VK_LWIN}, {XK_Menu, VK_APPS},
      // No key of the layer's: typed as VK_PACKET where they type something.
      {XK_eacute, 0},       {XK_ISO_Level3_Shift, 0}, {0x10065E5, 0},     {XK_dead_acute, 0},
  };
  for (const Case& c : cases) {
    // The failure message shows the symbol in hex, the form in which X lists its key symbols.
    EXPECT_EQ(x11::VirtualKeyForKeysym(c.keysym), c.vk) << std::hex << "keysym 0x" << c.keysym;
  }
}

TEST(X11Keys, SymbolsTypeTheirOwnCharacterWithoutAnInputMethod) {
  EXPECT_EQ(x11::CharacterOfKeysym(XK_a), U'a');
  EXPECT_EQ(x11::CharacterOfKeysym(XK_udiaeresis), U'ü');
  EXPECT_EQ(x11::CharacterOfKeysym(0x10065E5), U'日');
  // The marker 0x01000000 plus U+1F600: a character that needs more than 16 bits comes back whole,
  // and is split into halves only in the text given to KeyPressEvents.
  EXPECT_EQ(x11::CharacterOfKeysym(0x101F600), U'\U0001F600');
  EXPECT_EQ(x11::CharacterOfKeysym(XK_Return), U'\r');
  EXPECT_EQ(x11::CharacterOfKeysym(XK_Shift_L), 0u);
  // The marker is there, but the low 24 bits are 0xFFFFFF, above the last code point 0x10FFFF.
  EXPECT_EQ(x11::CharacterOfKeysym(0x1FFFFFF), 0u) << "beyond the code space";
}

// Writes the events as one line, so that a case compares count, order, keys and characters at once
// and a failure shows the whole sequence. A key-down of 65 with character 97 reads "down:65/97"; a
// character of 0 is left out.
std::string Describe(const std::vector<Event>& events) {
  std::string out;
  for (const Event& e : events) {
    if (!out.empty()) out += ' ';
    out += e.type == EventType::KeyDown ? "down" : "up";
    out += ":" + std::to_string(e.key);
    if (e.character != 0) out += "/" + std::to_string(e.character);
  }
  return out;
}

// The expected numbers are decimal: 65 is 'A', 231 is VK_PACKET, and 55357 and 56832 are the
// surrogates 0xD83D and 0xDE00 that make up U+1F600.
TEST(X11Text, APressGivesTheKeyWithItsCharacterAndTheRestAsPackets) {
  const unsigned shift = qs::backend::kModShift, control = qs::backend::kModControl,
                 alt = qs::backend::kModAlt;
  struct Case {
    const char* name;
    unsigned vk;
    std::u16string text;
    unsigned modifiers;
    // With true, a lone packet is left without its "up", as for the accented letter that has no
    // key. With false each packet is closed, as for the commit. When E types two characters the
    // packets are closed too, since the release to come belongs to E.
    bool releaseFollows;
    std::string expected;
  } cases[] = {
      {"a letter", 'A', u"a", 0, true, "down:65/97"},
      {"shifted", 'A', u"A", shift, true, "down:65/65"},
      {"a key without text", VK_LEFT, u"", 0, true, "down:37"},
      {"Delete types nothing", VK_DELETE, u"\x7F", 0, true, "down:46"},
      {"Control+A", 'A', u"\x01", control, true, "down:65/1"},
      {"Control+1 types nothing", '1', u"1", control, true, "down:49"},
      {"Alt+a for mnemonics", 'A', u"a", alt, true, "down:65/97"},
      {"AltGr (Control+Alt) types", 'E', u"€", control | alt, true, "down:69/8364"},
      {"no key of its own", 0, u"é", 0, true, "down:231/233"},
      {"beyond 16 bits", 0, u"\U0001F600", 0, true, "down:231/55357 up:231 down:231/56832"},
      {"an input method's commit", 0, u"日本", 0, false, "down:231/26085 up:231 down:231/26412 up:231"},
      {"a key typing two", 'E', u"ée", 0, true, "down:69 down:231/233 up:231 down:231/101 up:231"},
      {"a dead key", 0, u"", 0, true, ""},
  };
  for (const Case& c : cases) {
    const std::vector<Event> events = x11::KeyPressEvents(c.vk, c.text, c.modifiers, c.releaseFollows);
    EXPECT_EQ(Describe(events), c.expected) << c.name;
    // Describe leaves the modifiers out, so they are checked here on each event, packets and
    // key-ups included.
    for (const Event& e : events) EXPECT_TRUE(e.hasModifiers && e.modifiers == c.modifiers) << c.name;
  }
}

}  // namespace
