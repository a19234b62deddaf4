#include "platform/backends/x11/x11_keyboard.h"

#include "platform/backends/virtual_keys.h"

#include <X11/keysym.h>

namespace qs::backend::x11 {

unsigned VirtualKeyForKeysym(std::uint32_t ks) {
  if (ks >= XK_a && ks <= XK_z) return static_cast<unsigned>(ks - XK_a + 'A');
  if (ks >= XK_A && ks <= XK_Z) return static_cast<unsigned>(ks);
  if (ks >= XK_0 && ks <= XK_9) return static_cast<unsigned>(ks);
  if (ks >= XK_F1 && ks <= XK_F12) return vk::kF1 + static_cast<unsigned>(ks - XK_F1);
  if (ks >= XK_KP_0 && ks <= XK_KP_9) return vk::kNumpad0 + static_cast<unsigned>(ks - XK_KP_0);
  switch (ks) {
    case XK_BackSpace: return vk::kBack;
    case XK_Tab:
    case XK_ISO_Left_Tab: return vk::kTab;
    case XK_Clear:
    case XK_KP_Begin: return vk::kClear;
    case XK_Return:
    case XK_KP_Enter: return vk::kReturn;
    case XK_Shift_L:
    case XK_Shift_R: return vk::kShift;
    case XK_Control_L:
    case XK_Control_R: return vk::kControl;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return vk::kMenu;
    case XK_Pause: return vk::kPause;
    case XK_Caps_Lock: return vk::kCapital;
    case XK_Escape: return vk::kEscape;
    case XK_space:
    case XK_KP_Space: return vk::kSpace;
    case XK_Prior:
    case XK_KP_Prior: return vk::kPrior;
    case XK_Next:
    case XK_KP_Next: return vk::kNext;
    case XK_End:
    case XK_KP_End: return vk::kEnd;
    case XK_Home:
    case XK_KP_Home: return vk::kHome;
    case XK_Left:
    case XK_KP_Left: return vk::kLeft;
    case XK_Up:
    case XK_KP_Up: return vk::kUp;
    case XK_Right:
    case XK_KP_Right: return vk::kRight;
    case XK_Down:
    case XK_KP_Down: return vk::kDown;
    case XK_Print: return vk::kSnapshot;
    case XK_Insert:
    case XK_KP_Insert: return vk::kInsert;
    case XK_Delete:
    case XK_KP_Delete: return vk::kDelete;
    case XK_Help: return vk::kHelp;
    case XK_Super_L: return vk::kLWin;
    case XK_Super_R: return vk::kRWin;
    case XK_Menu: return vk::kApps;
    case XK_KP_Multiply: return vk::kMultiply;
    case XK_KP_Add: return vk::kAdd;
    case XK_KP_Separator: return vk::kSeparator;
    case XK_KP_Subtract: return vk::kSubtract;
    case XK_KP_Decimal: return vk::kDecimal;
    case XK_KP_Divide: return vk::kDivide;
    case XK_Num_Lock: return vk::kNumLock;
    case XK_Scroll_Lock: return vk::kScroll;
    // The punctuation keys by where they sit on a US keyboard.
    case XK_semicolon: return vk::kOem1;
    case XK_equal: return vk::kOemPlus;
    case XK_comma: return vk::kOemComma;
    case XK_minus: return vk::kOemMinus;
    case XK_period: return vk::kOemPeriod;
    case XK_slash: return vk::kOem2;
    case XK_grave: return vk::kOem3;
    case XK_bracketleft: return vk::kOem4;
    case XK_backslash: return vk::kOem5;
    case XK_bracketright: return vk::kOem6;
    case XK_apostrophe: return vk::kOem7;
    case XK_less: return vk::kOem102;
    default: return 0;
  }
}

char32_t CharacterOfKeysym(std::uint32_t ks) {
  if ((ks >= 0x20 && ks <= 0x7E) || (ks >= 0xA0 && ks <= 0xFF)) return static_cast<char32_t>(ks);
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

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else {
      out += u'\xFFFD';
      ++i;
      continue;
    }
    bool ok = i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values beyond the code space are not text.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out += u'\xFFFD';
      ++i;
      while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::vector<Event> KeyPressEvents(unsigned key, std::u16string_view text, unsigned modifiers, bool releaseFollows) {
  const bool control = (modifiers & kModControl) != 0 && (modifiers & kModAlt) == 0;
  std::u16string typed;
  if (key != vk::kDelete) {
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
    out.push_back(make(EventType::KeyDown, key, typed.size() == 1 ? typed[0] : 0));
    if (typed.size() == 1) next = 1;
  }
  // The rest, unit by unit, as keys of their own.
  for (size_t i = next; i < typed.size(); ++i) {
    const bool lastHeld = releaseFollows && key == 0 && i + 1 == typed.size();
    out.push_back(make(EventType::KeyDown, vk::kPacket, typed[i]));
    if (!lastHeld) out.push_back(make(EventType::KeyUp, vk::kPacket, 0));
  }
  if (key == 0 && typed.empty()) return {};
  return out;
}

}  // namespace qs::backend::x11
