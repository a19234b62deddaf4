// The 140 named colours of the colour popup, in grid order (14 to a row).
// Values are the CSS named colours except three that keep every value
// distinct, so a colour finds at most one cell: "Dark Slate Gray" is
// #4F4F4F, "Fuchsia" #FE00FE and "Aqua" #00FEFE ("Magenta" and "Cyan" keep
// #FF00FF and #00FFFF).
#pragma once

#include <platform/platform.h>

struct NamedColor {
  COLORREF color;
  LPCWSTR name;
};

constexpr int kNamedColorCount = 140;
extern const NamedColor g_namedColors[kNamedColorCount];
