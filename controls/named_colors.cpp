// The colour table of the popup, row by row as the grid shows it.
#include "controls/named_colors.h"

namespace {

// Written as the web writes them, red first.
constexpr COLORREF Web(DWORD rgb) {
  // A COLORREF holds red in its lowest byte and blue in its third, the reverse of the web's order,
  // so the bytes must be taken apart and put together again. Each cast to BYTE drops what the
  // shift leaves above the wanted byte. For Indigo, 0x4B0082: the shift by 16 gives red 0x4B, the
  // shift by 8 gives 0x4B00, cut to green 0x00, and the last cast gives blue 0x82, so the result
  // is 0x0082004B. The top byte stays 0. Grays come out the same either way round, so only the
  // other colours show a mistake in the order.
  return RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

}  // namespace

// The position is the meaning: an entry's index is row * 14 + column, both from 0. Magenta, in row
// 3 and column 12, is 3 * 14 + 12 = 54, and Fuchsia, just above it, is 40. Inserting or moving an
// entry shifts the cells after it and breaks the indexes that the tests name. An entry too many
// does not compile, but one too few does, and leaves a last cell of colour 0 with a null name. The
// header must stay included, since its extern declaration gives this const array external linkage.
// The names are literals and live as long as the program.
const NamedColor g_namedColors[kNamedColorCount] = {
    // Row 0
    {Web(0x000000), u"Black"}, {Web(0x191970), u"Midnight Blue"}, {Web(0x4B0082), u"Indigo"},
    {Web(0x800080), u"Purple"}, {Web(0x800000), u"Maroon"}, {Web(0xA52A2A), u"Brown"},
    {Web(0xBC8F8F), u"Rosy Brown"}, {Web(0xBDB76B), u"Dark Khaki"}, {Web(0x2E8B57), u"Sea Green"},
    {Web(0x006400), u"Dark Green"}, {Web(0x708090), u"Slate Gray"}, {Web(0x008B8B), u"Dark Cyan"},
    {Web(0xFF1493), u"Deep Pink"}, {Web(0xC71585), u"Medium Violet Red"},
    // Row 1
    {Web(0x4F4F4F), u"Dark Slate Gray"}, {Web(0x000080), u"Navy"}, {Web(0x483D8B), u"Dark Slate Blue"},
    {Web(0x8B008B), u"Dark Magenta"}, {Web(0x8B0000), u"Dark Red"}, {Web(0xB22222), u"Firebrick"},
    {Web(0xDEB887), u"Burly Wood"}, {Web(0xF0E68C), u"Khaki"}, {Web(0x3CB371), u"Medium Sea Green"},
    {Web(0x008080), u"Teal"}, {Web(0x778899), u"Light Slate Gray"}, {Web(0x20B2AA), u"Light Sea Green"},
    {Web(0xFF69B4), u"Hot Pink"}, {Web(0xDB7093), u"Pale Violet Red"},
    // Row 2
    {Web(0x696969), u"Dim Gray"}, {Web(0x00008B), u"Dark Blue"}, {Web(0x6A5ACD), u"Slate Blue"},
    {Web(0x8A2BE2), u"Blue Violet"}, {Web(0x8B4513), u"Saddle Brown"}, {Web(0xCD5C5C), u"Indian Red"},
    {Web(0xF5DEB3), u"Wheat"}, {Web(0xEEE8AA), u"Pale Goldenrod"}, {Web(0x32CD32), u"Lime Green"},
    {Web(0x556B2F), u"Dark Olive Green"}, {Web(0x5F9EA0), u"Cadet Blue"}, {Web(0x00CED1), u"Dark Turquoise"},
    {Web(0xFE00FE), u"Fuchsia"}, {Web(0xF08080), u"Light Coral"},
    // Row 3
    {Web(0x808080), u"Gray"}, {Web(0x0000CD), u"Medium Blue"}, {Web(0x7B68EE), u"Medium Slate Blue"},
    {Web(0x9400D3), u"Dark Violet"}, {Web(0xA0522D), u"Sienna"}, {Web(0xDC143C), u"Crimson"},
    {Web(0xFFDEAD), u"Navajo White"}, {Web(0xFFFFE0), u"Light Yellow"}, {Web(0x90EE90), u"Light Green"},
    {Web(0x808000), u"Olive"}, {Web(0x4682B4), u"Steel Blue"}, {Web(0x66CDAA), u"Medium Aquamarine"},
    {Web(0xFF00FF), u"Magenta"}, {Web(0xE9967A), u"Dark Salmon"},
    // Row 4
    {Web(0xA9A9A9), u"Dark Gray"}, {Web(0x0000FF), u"Blue"}, {Web(0x9370DB), u"Medium Purple"},
    {Web(0x9932CC), u"Dark Orchid"}, {Web(0xD2691E), u"Chocolate"}, {Web(0xFF0000), u"Red"},
    {Web(0xFFDAB9), u"Peach Puff"}, {Web(0xFAFAD2), u"Light Goldenrod Yellow"}, {Web(0x98FB98), u"Pale Green"},
    {Web(0x6B8E23), u"Olive Drab"}, {Web(0x6495ED), u"Cornflower Blue"}, {Web(0x48D1CC), u"Medium Turquoise"},
    {Web(0xFFB6C1), u"Light Pink"}, {Web(0xD2B48C), u"Tan"},
    // Row 5
    {Web(0xC0C0C0), u"Silver"}, {Web(0x4169E1), u"Royal Blue"}, {Web(0xD8BFD8), u"Thistle"},
    {Web(0xBA55D3), u"Medium Orchid"}, {Web(0xCD853F), u"Peru"}, {Web(0xFF4500), u"Orange Red"},
    {Web(0xFFE4B5), u"Moccasin"}, {Web(0xFFFACD), u"Lemon Chiffon"}, {Web(0x00FF7F), u"Spring Green"},
    {Web(0x008000), u"Green"}, {Web(0xB0C4DE), u"Light Steel Blue"}, {Web(0x40E0D0), u"Turquoise"},
    {Web(0xFFE4E1), u"Misty Rose"}, {Web(0xFFA500), u"Orange"},
    // Row 6
    {Web(0xD3D3D3), u"Light Gray"}, {Web(0x1E90FF), u"Dodger Blue"}, {Web(0xE6E6FA), u"Lavender"},
    {Web(0xDA70D6), u"Orchid"}, {Web(0xB8860B), u"Dark Goldenrod"}, {Web(0xFF6347), u"Tomato"},
    {Web(0xFFE4C4), u"Bisque"}, {Web(0xFDF5E6), u"Old Lace"}, {Web(0x00FF00), u"Lime"},
    {Web(0x228B22), u"Forest Green"}, {Web(0xADD8E6), u"Light Blue"}, {Web(0x7FFFD4), u"Aquamarine"},
    {Web(0xFFEFD5), u"Papaya Whip"}, {Web(0xFFD700), u"Gold"},
    // Row 7
    {Web(0xDCDCDC), u"Gainsboro"}, {Web(0x00BFFF), u"Deep Sky Blue"}, {Web(0xF0F8FF), u"Alice Blue"},
    {Web(0xEE82EE), u"Violet"}, {Web(0xDAA520), u"Goldenrod"}, {Web(0xFF7F50), u"Coral"},
    {Web(0xFFEBCD), u"Blanched Almond"}, {Web(0xFAF0E6), u"Linen"}, {Web(0x7CFC00), u"Lawn Green"},
    {Web(0x8FBC8F), u"Dark Sea Green"}, {Web(0xB0E0E6), u"Powder Blue"}, {Web(0xAFEEEE), u"Pale Turquoise"},
    {Web(0xFFF0F5), u"Lavender Blush"}, {Web(0xFFFF00), u"Yellow"},
    // Row 8
    {Web(0xF5F5F5), u"White Smoke"}, {Web(0x87CEFA), u"Light Sky Blue"}, {Web(0xF0FFF0), u"Honeydew"},
    {Web(0xDDA0DD), u"Plum"}, {Web(0xFF8C00), u"Dark Orange"}, {Web(0xFA8072), u"Salmon"},
    {Web(0xFFF8DC), u"Cornsilk"}, {Web(0xFFFAFA), u"Snow"}, {Web(0x7FFF00), u"Chartreuse"},
    {Web(0x9ACD32), u"Yellow Green"}, {Web(0xE0FFFF), u"Light Cyan"}, {Web(0x00FEFE), u"Aqua"},
    {Web(0xFFFAF0), u"Floral White"}, {Web(0xFAEBD7), u"Antique White"},
    // Row 9
    {Web(0xFFFFFF), u"White"}, {Web(0x87CEEB), u"Sky Blue"}, {Web(0xF5FFFA), u"Mint Cream"},
    {Web(0xFFC0CB), u"Pink"}, {Web(0xF4A460), u"Sandy Brown"}, {Web(0xFFA07A), u"Light Salmon"},
    {Web(0xF5F5DC), u"Beige"}, {Web(0xF8F8FF), u"Ghost White"}, {Web(0xADFF2F), u"Green Yellow"},
    {Web(0x00FA9A), u"Medium Spring Green"}, {Web(0xF0FFFF), u"Azure"}, {Web(0x00FFFF), u"Cyan"},
    {Web(0xFFFFF0), u"Ivory"}, {Web(0xFFF5EE), u"Sea Shell"},
};
