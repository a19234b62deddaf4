// For tests that look at the font list: the process uses the machine's fonts
// plus the test fonts made by tools/make_test_fonts.cpp ("Arial", "aardvark
// Sans", the symbol font "Lumireel Symbol", the raster font "Lumireel
// Bitmap"). Set before main, since the font configuration is read once, at
// the first use of a font; every test of the process sees the same fonts.
#pragma once

#include <cstdlib>

namespace lumireel_test {

inline const bool g_testFontsInUse = [] { return setenv("FONTCONFIG_FILE", LUMIREEL_TEST_FONTS_CONF, 1) == 0; }();

}  // namespace lumireel_test
