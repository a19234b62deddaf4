// The colour table: every value finds one cell, every name one colour, and
// the three entries that differ from the web's values keep them apart.
#include "controls/named_colors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(NamedColors, ValuesAndNamesAreDistinct) {
  std::set<COLORREF> values;
  std::set<std::u16string> names;
  for (const NamedColor& c : g_namedColors) {
    values.insert(c.color);
    names.insert(c.name);
    EXPECT_EQ(c.color & 0xFF000000, 0u) << CString(c.name).ToUtf8();
  }
  EXPECT_EQ(values.size(), 140u);
  EXPECT_EQ(names.size(), 140u);
}

TEST(NamedColors, TheEntriesThatDifferFromTheWeb) {
  struct Case {
    int index;
    const char16_t* name;
    COLORREF color;
  };
  const Case cases[] = {
      {0, u"Black", 0x000000},         {14, u"Dark Slate Gray", 0x4F4F4F}, {40, u"Fuchsia", 0xFE00FE},
      {54, u"Magenta", 0xFF00FF},      {123, u"Aqua", 0xFEFE00},           {137, u"Cyan", 0xFFFF00},
      {126, u"White", 0xFFFFFF},       {139, u"Sea Shell", RGB(0xFF, 0xF5, 0xEE)},
      {1, u"Midnight Blue", RGB(0x19, 0x19, 0x70)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CString(g_namedColors[c.index].name), CString(c.name)) << c.index;
    EXPECT_EQ(g_namedColors[c.index].color, c.color) << c.index;
  }
}

}  // namespace
