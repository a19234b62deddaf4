// DrawTextW: where text lands, how it is cut, what it measures. The checks
// compare geometry (ink boxes, extents) so that they hold for any sans face.
#include "platform/testing/draw_test_support.h"

#include <string>

namespace {

using qs::testing::GuiLogFont;
using qs::testing::TestSurface;

// A surface with the dialog font selected and black text on a transparent background.
class TextSurface : public TestSurface {
 public:
  // m_font is created from m_lf, so m_lf must stay declared before it: members are initialized in
  // the order of declaration.
  TextSurface(int w, int h) : TestSurface(w, h), m_font(CreateFontIndirectW(&m_lf)) {
    m_old = SelectObject(dc(), m_font);
    SetBkMode(dc(), TRANSPARENT);
    SetTextColor(dc(), 0);
  }
  ~TextSurface() {
    // The old object goes back before the font is deleted, so the context is not left with a
    // deleted font. The base class still exists at this point, so dc() can be used.
    SelectObject(dc(), m_old);
    DeleteObject(m_font);
  }
  SIZE Extent(const std::u16string& text) const {
    SIZE s{};
    GetTextExtentPoint32W(dc(), text.c_str(), static_cast<int>(text.size()), &s);
    return s;
  }
  // The rectangle is taken by value, so what DT_CALCRECT writes to it is lost; tests that need the
  // result call DrawTextW themselves.
  int Draw(const std::u16string& text, RECT rect, UINT format) {
    return DrawTextW(dc(), text.c_str(), -1, &rect, format);
  }

 private:
  LOGFONTW m_lf = GuiLogFont();
  HFONT m_font;
  HGDIOBJ m_old;
};

TEST(DrawText, HorizontalAlignmentPlacesTheLineByItsExtent) {
  const std::u16string text = u"Lumireel";
  struct Case {
    UINT format;
    const char* name;
  };
  for (Case c : {Case{DT_LEFT, "left"}, Case{DT_CENTER, "center"}, Case{DT_RIGHT, "right"}}) {
    SCOPED_TRACE(c.name);
    TextSurface s(200, 40);
    // The extent comes from GetTextExtentPoint32W, so the expected position does not rest on
    // DrawTextW's own result.
    const SIZE extent = s.Extent(text);
    s.Draw(text, RECT{10, 0, 190, 40}, c.format | DT_SINGLELINE);
    const RECT ink = s.InkBox();
    ASSERT_GT(ink.right, ink.left);
    // The centre is (10 + 190 - extent) / 2, hence the 200. With an extent of 50 the line should
    // start at 75.
    const int expectedLeft = c.format == DT_LEFT ? 10 : c.format == DT_CENTER ? (200 - extent.cx) / 2 : 190 - extent.cx;
    // Glyph ink starts within a couple of pixels of the pen position and
    // ends within a couple of pixels of the advance.
    EXPECT_NEAR(ink.left, expectedLeft, 2);
    EXPECT_NEAR(ink.right, expectedLeft + extent.cx, 2);
  }
}

TEST(DrawText, VerticalCentreAndBottomOnOneLine) {
  const std::u16string text = u"Lumireel";
  // Three equal surfaces get the same text, so the gap between the glyphs' top row and the cell's
  // top cancels out when the ink boxes are subtracted.
  TextSurface top(120, 100), middle(120, 100), bottom(120, 100);
  top.Draw(text, RECT{0, 0, 120, 100}, DT_SINGLELINE);
  const int mid = middle.Draw(text, RECT{0, 0, 120, 100}, DT_SINGLELINE | DT_VCENTER);
  const int low = bottom.Draw(text, RECT{0, 0, 120, 100}, DT_SINGLELINE | DT_BOTTOM);
  const int cell = top.Extent(text).cy;
  const RECT a = top.InkBox(), b = middle.InkBox(), c = bottom.InkBox();
  EXPECT_EQ(b.top - a.top, (100 - cell) / 2);
  EXPECT_EQ(c.top - a.top, 100 - cell);
  // With DT_VCENTER and DT_BOTTOM the result is where the text ends below the top.
  EXPECT_EQ(mid, (100 - cell) / 2 + cell);
  // The line starts at 100 - cell, and adding the cell again gives the full height.
  EXPECT_EQ(low, 100);
}

TEST(DrawText, EndEllipsisKeepsTheStartThatFitsAndAddsThreeDots) {
  const std::u16string text = u"Lumireel";
  TextSurface s(40, 30);
  const int width = 40;
  // What the result must look like: the longest start that fits with "...".
  std::u16string expected;
  // Starts are tried from the longest down, while the drawing code grows its start from the left;
  // both must arrive at the same cut.
  for (size_t n = text.size(); n > 0; --n) {
    std::u16string candidate = text.substr(0, n) + u"...";
    if (s.Extent(candidate).cx <= width) {
      expected = candidate;
      break;
    }
  }
  ASSERT_FALSE(expected.empty()) << "the font is too wide for this test";
  // At least one letter has to be missing, or the test would pass without any cutting. The check
  // before it makes sure that at least one letter stays.
  ASSERT_LT(expected.size(), text.size() + 3);
  s.Draw(text, RECT{0, 0, width, 30}, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  TextSurface reference(40, 30);
  reference.Draw(expected, RECT{0, 0, width, 30}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EXPECT_TRUE(s.SameAs(reference));
  // Two blank surfaces would also compare equal, so some ink is required.
  EXPECT_GT(s.InkBox().right, s.InkBox().left);

  // Measuring with the same flags gives the cut line's width.
  RECT calc{0, 0, width, 30};
  DrawTextW(s.dc(), text.c_str(), -1, &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  // The rectangle starts at 0, so its right edge is the width itself.
  EXPECT_EQ(calc.right, s.Extent(expected).cx);
}

TEST(DrawText, TextThatFitsIsNotCut) {
  TextSurface a(200, 30), b(200, 30);
  a.Draw(u"Lumireel", RECT{0, 0, 200, 30}, DT_SINGLELINE | DT_END_ELLIPSIS);
  // The second surface is drawn without the ellipsis flag, so any change the flag makes to fitting
  // text shows up in the pixel comparison.
  b.Draw(u"Lumireel", RECT{0, 0, 200, 30}, DT_SINGLELINE);
  EXPECT_TRUE(a.SameAs(b));
}

TEST(DrawText, ClipsToTheRectangleUnlessAskedNotTo) {
  TextSurface clipped(200, 40), free(200, 40);
  // The text is much wider than the 20 pixels between 20 and 40. The unclipped copy has to reach
  // beyond 60, which shows that the clip, not a short text, holds the other one back.
  clipped.Draw(u"Lumireel Lumireel", RECT{20, 10, 40, 30}, DT_SINGLELINE);
  free.Draw(u"Lumireel Lumireel", RECT{20, 10, 40, 30}, DT_SINGLELINE | DT_NOCLIP);
  const RECT a = clipped.InkBox(), b = free.InkBox();
  EXPECT_GE(a.left, 20);
  EXPECT_LE(a.right, 40);
  EXPECT_GE(a.top, 10);
  EXPECT_LE(a.bottom, 30);
  EXPECT_GT(b.right, 60);
}

TEST(DrawText, EmptyRectangleDrawsNothing) {
  // One rectangle has no width and the other no height. The ellipsis flag is set as well, so the
  // dots that replace the text must not show either.
  for (RECT r : {RECT{10, 10, 10, 40}, RECT{10, 10, 100, 10}}) {
    TextSurface s(120, 60);
    s.Draw(u"Lumireel", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // Every pixel has to be white still, which catches stray ink anywhere on the surface.
    EXPECT_EQ(s.CountPixels(RGB(255, 255, 255)), 120 * 60);
  }
}

TEST(DrawText, CalcRectMeasuresLinesAndWraps) {
  TextSurface s(10, 10);
  const int line = s.Extent(u"x").cy;

  // The corner is not at the origin, so an edge computed without adding left or top would fail.
  RECT one{5, 7, 500, 500};
  // This call checks only the returned height, because the helper works on a copy; the next
  // rectangle is passed directly to read the edges.
  EXPECT_EQ(s.Draw(u"Lumireel", one, DT_SINGLELINE | DT_CALCRECT), line);
  RECT measured{5, 7, 500, 500};
  DrawTextW(s.dc(), u"Lumireel", -1, &measured, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(measured.right, 5 + s.Extent(u"Lumireel").cx);
  EXPECT_EQ(measured.bottom, 7 + line);

  RECT lines{0, 0, 500, 500};
  DrawTextW(s.dc(), u"one\r\ntwo\nthree", -1, &lines, DT_CALCRECT);
  // "\r\n" must count as one break; counting it as two would give four lines.
  EXPECT_EQ(lines.bottom, 3 * line);
  EXPECT_EQ(lines.right, s.Extent(u"three").cx);

  // Wrapping at blanks: each word on its own line when only one fits.
  const int narrow = s.Extent(u"three").cx + 1;
  // One pixel more than "three" fits a single word, provided that "one two" is wider than that in
  // the font.
  RECT wrapped{0, 0, narrow, 500};
  DrawTextW(s.dc(), u"one two three", -1, &wrapped, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(wrapped.bottom, 3 * line);
  EXPECT_LE(wrapped.right, narrow);
}

TEST(DrawText, PrefixAmpersandIsHiddenAndUnderlinesItsLetter) {
  // The plain text gives the ink expected once the "&" is gone, and the DT_NOPREFIX surface shows
  // that the "&" is then drawn and takes up room.
  TextSurface withPrefix(200, 30), plain(200, 30), noPrefix(200, 30);
  withPrefix.Draw(u"&Save", RECT{0, 0, 200, 30}, DT_SINGLELINE);
  plain.Draw(u"Save", RECT{0, 0, 200, 30}, DT_SINGLELINE);
  noPrefix.Draw(u"&Save", RECT{0, 0, 200, 30}, DT_SINGLELINE | DT_NOPREFIX);
  // Same width of ink as without the "&", plus an underline below the "S".
  const RECT a = withPrefix.InkBox(), b = plain.InkBox();
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right, b.right);
  // The underline is the only difference in height, so the ink has to reach lower than that of the
  // plain text.
  EXPECT_GT(a.bottom, b.bottom);
  EXPECT_GT(noPrefix.InkBox().right, b.right);
}

TEST(DrawText, OpaqueModeFillsTheCellWithTheBackgroundColour) {
  TextSurface s(200, 40);
  SetBkMode(s.dc(), OPAQUE);
  SetBkColor(s.dc(), RGB(0, 0, 255));
  s.Draw(u"Lumireel", RECT{0, 0, 200, 40}, DT_SINGLELINE);
  const SIZE e = s.Extent(u"Lumireel");
  EXPECT_EQ(s.At(0, 0), RGB(0, 0, 255));
  // The last column and row of the cell are at extent - 1, since a RECT's right and bottom edges
  // lie outside it; one pixel further must still be white. The sampled corners are expected to
  // hold no glyph ink.
  EXPECT_EQ(s.At(e.cx - 1, e.cy - 1), RGB(0, 0, 255));
  EXPECT_EQ(s.At(e.cx, 0), RGB(255, 255, 255));
  EXPECT_EQ(s.At(0, e.cy), RGB(255, 255, 255));
}

TEST(TextMetrics, RelationsHoldForTheDialogFont) {
  TextSurface s(10, 10);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(s.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  // Cell height less internal leading is the em, which for a negative lfHeight is its absolute
  // value.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -GuiLogFont().lfHeight);
  EXPECT_GT(tm.tmAveCharWidth, 0);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  // Holds because advances are added without kerning.
  EXPECT_EQ(s.Extent(u"ab").cx, s.Extent(u"a").cx + s.Extent(u"b").cx);
  EXPECT_EQ(s.Extent(u"").cx, 0);

  // A bigger and a bold font measure accordingly.
  LOGFONTW big = GuiLogFont();
  // The height is negative, so doubling it doubles the em.
  big.lfHeight *= 2;
  LOGFONTW bold = GuiLogFont();
  bold.lfWeight = FW_BOLD;
  for (const LOGFONTW& lf : {big, bold}) {
    HFONT f = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(s.dc(), f);
    TEXTMETRICW other{};
    GetTextMetricsW(s.dc(), &other);
    const SIZE e = s.Extent(u"Lumireel");
    // The dialog font has to be back before the comparison below, because Extent measures with
    // whatever font is selected.
    SelectObject(s.dc(), old);
    DeleteObject(f);
    EXPECT_GT(e.cx, s.Extent(u"Lumireel").cx);
    EXPECT_GE(other.tmHeight, tm.tmHeight);
  }
}

}  // namespace
