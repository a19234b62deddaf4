/*
 * Turns X key symbols and typed text into the window layer's key events. One function finds the
 * virtual key, one the character for when no input method supplies it, and KeyPressEvents joins
 * key and text into a list of key-downs and key-ups. Nothing is remembered between calls: the held
 * modifiers and whether a release will follow come in as arguments.
 */
#include "platform/backends/x11/x11_keyboard.h"

#include <platform/core/keys_and_text.h>

#include <X11/keysym.h>

namespace qs::backend::x11 {

// Symbols that X numbers in a row are mapped by offset, the rest one by one. Both cases of a
// letter give the capital's code: XK_c - XK_a + 'A' is 'C'.
unsigned VirtualKeyForKeysym(std::uint32_t ks) {
  if (ks >= XK_a && ks <= XK_z) return static_cast<unsigned>(ks - XK_a + 'A');
  if (ks >= XK_A && ks <= XK_Z) return static_cast<unsigned>(ks);
  if (ks >= XK_0 && ks <= XK_9) return static_cast<unsigned>(ks);
  if (ks >= XK_F1 && ks <= XK_F12) return VK_F1 + static_cast<unsigned>(ks - XK_F1);
  if (ks >= XK_KP_0 && ks <= XK_KP_9) return VK_NUMPAD0 + static_cast<unsigned>(ks - XK_KP_0);
  switch (ks) {
    case XK_BackSpace: return VK_BACK;
    case XK_Tab:
    // Shift+Tab commonly arrives as this symbol; the shift itself is told by the modifiers.
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Clear:
    case XK_KP_Begin: return VK_CLEAR;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_MENU;
    case XK_Pause: return VK_PAUSE;
    case XK_Caps_Lock: return VK_CAPITAL;
    case XK_Escape: return VK_ESCAPE;
    case XK_space:
    case XK_KP_Space: return VK_SPACE;
    case XK_Prior:
    // With Num Lock off the keypad sends these symbols instead of digits, so they act as the
    // navigation keys.
    case XK_KP_Prior: return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next: return VK_NEXT;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Print: return VK_SNAPSHOT;
    case XK_Insert:
    case XK_KP_Insert: return VK_INSERT;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    case XK_Help: return VK_HELP;
    case XK_Super_L: return VK_LWIN;
    case XK_Super_R: return VK_RWIN;
    case XK_Menu: return VK_APPS;
    case XK_KP_Multiply: return VK_MULTIPLY;
    case XK_KP_Add: return VK_ADD;
    case XK_KP_Separator: return VK_SEPARATOR;
    case XK_KP_Subtract: return VK_SUBTRACT;
    case XK_KP_Decimal: return VK_DECIMAL;
    case XK_KP_Divide: return VK_DIVIDE;
    case XK_Num_Lock: return VK_NUMLOCK;
    case XK_Scroll_Lock: return VK_SCROLL;
    // The punctuation keys by where they sit on a US keyboard.
    case XK_semicolon: return VK_OEM_1;
    case XK_equal: return VK_OEM_PLUS;
    case XK_comma: return VK_OEM_COMMA;
    case XK_minus: return VK_OEM_MINUS;
    case XK_period: return VK_OEM_PERIOD;
    case XK_slash: return VK_OEM_2;
    case XK_grave: return VK_OEM_3;
    case XK_bracketleft: return VK_OEM_4;
    case XK_backslash: return VK_OEM_5;
    case XK_bracketright: return VK_OEM_6;
    case XK_apostrophe: return VK_OEM_7;
    case XK_less: return VK_OEM_102;
    default: return 0;
  }
}

char32_t CharacterOfKeysym(std::uint32_t ks) {
  // Latin-1 symbols have the same numbers as their characters; the gap from 0x7F to 0x9F holds
  // control codes.
  if ((ks >= 0x20 && ks <= 0x7E) || (ks >= 0xA0 && ks <= 0xFF)) return static_cast<char32_t>(ks);
  // In 0x010065E5 the top byte marks a Unicode symbol and the low 24 bits, 0x65E5, are the
  // character.
  if ((ks & 0xFF000000u) == 0x01000000u) {
    const std::uint32_t cp = ks & 0x00FFFFFFu;
    return cp <= 0x10FFFF ? static_cast<char32_t>(cp) : 0;
  }
  switch (ks) {
    case XK_BackSpace: return 0x08;
    case XK_Tab: return 0x09;
    case XK_Return:
    case XK_KP_Enter: return 0x0D;
    case XK_Escape: return 0x1B;
    default: return 0;
  }
}

std::vector<Event> KeyPressEvents(unsigned key, std::u16string_view text, unsigned modifiers, bool releaseFollows) {
  // AltGr is seen as Control and Alt together, so with Alt held the text is kept; otherwise
  // AltGr+E would lose its euro sign.
  const bool control = (modifiers & kModControl) != 0 && (modifiers & kModAlt) == 0;
  std::u16string typed;
  if (key != VK_DELETE) {
    for (char16_t c : text) {
      if (c == 0x7F) continue;
      if (control && c >= 0x20) continue;
      typed += c;
    }
  }
  auto make = [&](EventType type, unsigned k, char16_t c) {
    Event e;
    e.type = type;
    e.key = k;
    e.character = c;
    e.hasModifiers = true;
    e.modifiers = modifiers;
    return e;
  };
  std::vector<Event> out;
  size_t next = 0;
  if (key != 0) {
    // The key carries a character only when it typed exactly one unit. With two or more it goes
    // down bare, and all the units follow as packets.
    out.push_back(make(EventType::KeyDown, key, typed.size() == 1 ? typed[0] : 0));
    if (typed.size() == 1) next = 1;
  }
  // The rest, unit by unit, as keys of their own.
  for (size_t i = next; i < typed.size(); ++i) {
    // The last packet stays down only when no key went down before it and a release is still to
    // come, which then ends it. Each other packet is closed at once.
    const bool lastHeld = releaseFollows && key == 0 && i + 1 == typed.size();
    out.push_back(make(EventType::KeyDown, VK_PACKET, typed[i]));
    if (!lastHeld) out.push_back(make(EventType::KeyUp, VK_PACKET, 0));
  }
  if (key == 0 && typed.empty()) return {};
  return out;
}

}  // namespace qs::backend::x11
