/*
 * Checks the exact text or result of each formatter against tables of inputs and expected values.
 * Most tests loop over their table with EXPECT, so one wrong row does not hide the others, and the
 * failure message names the input. Wide results pass through Utf8 to be compared with narrow
 * literals. The AddUniqueString test is a sequence on one list instead, where each step relies on
 * what the earlier ones left.
 */
#include "codegen/formatters.h"

#include <gtest/gtest.h>

#include <climits>

#include "codegen/test_text.h"

namespace {

// A COLORREF keeps red in its low byte, so the text reads in the opposite order to the literal:
// 0x0A0B0C has red 0C and gives "#0C0B0A".
TEST(ColorToHexTest, RedFirstUpperCaseTopByteIgnored) {
  const struct {
    COLORREF color;
    const char* text;
  } cases[] = {
      {0xFFFFFF, "#FFFFFF"}, {0x000000, "#000000"}, {0x0000FF, "#FF0000"},
      {0x00FF00, "#00FF00"}, {0xFF0000, "#0000FF"}, {0x0A0B0C, "#0C0B0A"},
      {0xAB0000FF, "#FF0000"}, {0xFFFFFFFF, "#FFFFFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(ColorToHex(c.color)), c.text) << std::hex << c.color;
}

TEST(IntToStringTest, SignedDecimal) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "0"}, {-5, "-5"}, {42, "42"}, {1000000, "1000000"},
               {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(Utf8(IntToString(c.value)), c.text) << c.value;
}

// 3.1f is stored slightly below 3.1; four decimals round it to "3.1000", which is then trimmed.
// 0.05f shows that only the right end is trimmed: the fraction "0500" becomes "05", not "5". At
// precision 0 there is no point in the text, so the fraction field is empty and the whole part
// stands alone.
TEST(FloatToStringTest, ShortestFixedPointText) {
  const struct {
    float value;
    int precision;
    const char* text;
  } cases[] = {
      {100.0f, 4, "100"},          // the integer part is never trimmed
      {12.5f, 4, "12.5"},
      {100.0f / 3, 4, "33.3333"},
      {100.0f / 6, 4, "16.6667"},
      {0.25f, 4, "0.25"},
      {33.3333f, 4, "33.3333"},
      {50.0f, 4, "50"},
      {3.1f, 4, "3.1"},
      {0.05f, 4, "0.05"},
      {10.0f, 4, "10"},
      {2.75f, 0, "3"},             // precision 0: rounded, no point
      {7.0f, 0, "7"},
      {0.0f, 4, "0"},
      {-1.5f, 4, "-1.5"},
      {1.23456f, 2, "1.23"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(FloatToString(c.value, c.precision)), c.text) << c.value << " precision " << c.precision;
  }
}

// Above 16 points the bounds skip sizes, so rows there are tested at the first size they cover and
// at their bound: 17 and 18 both give "24", and 19 moves on to "27". 161 lies past the last row
// and takes the fallback.
TEST(PointsToPixelsTest, EveryRowAndItsEdges) {
  const struct {
    int points;
    const char* text;
  } cases[] = {
      {INT_MIN, "8"}, {-3, "8"},     {0, "8"},     {6, "8"},     {7, "9.3"},   {8, "11"},
      {9, "12"},      {10, "13"},    {11, "15"},   {12, "16"},   {13, "17"},   {14, "19"},
      {15, "20"},     {16, "21"},    {17, "24"},   {18, "24"},   {19, "27"},   {20, "27"},
      {21, "29"},     {22, "29"},    {23, "32"},   {24, "32"},   {25, "35"},   {26, "35"},
      {27, "37"},     {28, "37"},    {29, "43"},   {32, "43"},   {33, "48"},   {36, "48"},
      {37, "53"},     {40, "53"},    {41, "64"},   {48, "64"},   {49, "75"},   {56, "75"},
      {57, "85"},     {64, "85"},    {65, "96"},   {72, "96"},   {73, "107"},  {80, "107"},
      {81, "117"},    {88, "117"},   {89, "128"},  {96, "128"},  {97, "139"},  {104, "139"},
      {105, "149"},   {112, "149"},  {113, "160"}, {120, "160"}, {121, "171"}, {128, "171"},
      {129, "181"},   {136, "181"},  {137, "192"}, {144, "192"}, {145, "203"}, {152, "203"},
      {153, "213"},   {160, "213"},  {161, "12"},  {1000, "12"}, {INT_MAX, "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(PointsToPixels(c.points)), c.text) << c.points << " points";
}

// "http//example.com" fails because the colon is part of the searched text.
TEST(IsURLTest, SchemeAnywhereInAnyCase) {
  const struct {
    const char16_t* text;
    BOOL url;
  } cases[] = {
      {u"http://example.com/a.jpg", TRUE},
      {u"https://example.com/a.jpg", TRUE},
      {u"HTTPS://EXAMPLE.COM/A.JPG", TRUE},
      {u"see HtTp:this", TRUE},             // a substring search, not a prefix test
      {u"C:\\photos\\beach.jpg", FALSE},
      {u"beach.jpg", FALSE},
      {u"ftp://example.com/a.jpg", FALSE},
      {u"http//example.com", FALSE},
      {u"", FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(IsURL(c.text), c.url) << Utf8(CString(c.text));
}

// An empty field and a missing one both come back as "", as "a||c" at 1 and "a|b" at 3 show, so a
// caller cannot tell them apart. Spaces around a field are kept.
TEST(ExtractFieldTest, FieldsAsSplit) {
  const struct {
    const char16_t* text;
    int index;
    const char* field;
  } cases[] = {
      {u"a||c", 0, "a"}, {u"a||c", 1, ""},  {u"a||c", 2, "c"}, {u"a|b", 3, ""},
      {u"whole", 0, "whole"}, {u"a|b|", 2, ""}, {u" a | b ", 1, " b "}, {u"", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(ExtractField(c.text, c.index, u'|')), c.field) << Utf8(CString(c.text)) << " #" << c.index;
  }
  // The digits after the point come back untouched; dropping the trailing zero is left to
  // FloatToString.
  EXPECT_EQ(Utf8(ExtractField(u"12.50", 1, u'.')), "50");
}

TEST(AddUniqueStringTest, AppendsOnlyWhatNoElementEqualsExactly) {
  CStringArray fonts;
  fonts.Add(u"arial");
  AddUniqueString(fonts, u"Arial");  // case-sensitive: a different text
  // Stops the test if the append failed, since the next line reads element 1.
  ASSERT_EQ(fonts.GetSize(), 2);
  EXPECT_EQ(Utf8(fonts[1]), "Arial");

  // Both spellings are in the list by now, so neither call adds anything.
  AddUniqueString(fonts, u"Arial");
  AddUniqueString(fonts, u"arial");
  EXPECT_EQ(fonts.GetSize(), 2);

  // Empty text counts as an element like any other: the first call appends it and the second finds
  // it, which leaves three.
  AddUniqueString(fonts, u"");
  AddUniqueString(fonts, u"");
  ASSERT_EQ(fonts.GetSize(), 3);
  EXPECT_TRUE(fonts[2].IsEmpty());
  EXPECT_EQ(Utf8(fonts[0]), "arial");  // existing entries never move
}

}  // namespace
