// The design-view placeholder, drawn into a small surface the way the host's
// editor gives it: a painted page and a rectangle on it.
#include "extension/extension.h"

#include "platform/testing/draw_test_support.h"

#include <string>

namespace {

using qs::testing::GuiLogFont;
using qs::testing::TestSurface;

constexpr COLORREF kPage = RGB(250, 240, 200);  // what the host painted
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// The pixels of the inside of r (the frame left out) that the placeholder changed.
RECT InkInside(const TestSurface& s, const RECT& r) {
  RECT box{r.right, r.bottom, r.left, r.top};
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    for (int x = r.left + 1; x < r.right - 1; ++x) {
      if (s.At(x, y) == kPage) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  }
  return box;
}

SIZE GuiExtent(HDC dc, const std::u16string& text) {
  LOGFONTW lf = GuiLogFont();
  HFONT f = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, f);
  SIZE s{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
  SelectObject(dc, old);
  DeleteObject(f);
  return s;
}

class PlaceholderTest : public ::testing::Test {
 protected:
  CQuillsiteExtension object;
};

TEST_F(PlaceholderTest, GreyOnePixelFrameAndUntouchedInside) {
  TestSurface s(240, 120, kPage);
  const RECT r{10, 20, 230, 110};
  object.Draw(s.dc(), &r);
  for (int x = r.left; x < r.right; ++x) {
    EXPECT_EQ(s.At(x, r.top), kGrey) << x;
    EXPECT_EQ(s.At(x, r.bottom - 1), kGrey) << x;
    EXPECT_EQ(s.At(x, r.top - 1), kPage) << x;
    EXPECT_EQ(s.At(x, r.bottom), kPage) << x;
    if (x > r.left && x < r.right - 1) {
      EXPECT_EQ(s.At(x, r.top + 1), kPage) << x;
      EXPECT_EQ(s.At(x, r.bottom - 2), kPage) << x;
    }
  }
  for (int y = r.top; y < r.bottom; ++y) {
    EXPECT_EQ(s.At(r.left, y), kGrey) << y;
    EXPECT_EQ(s.At(r.right - 1, y), kGrey) << y;
    EXPECT_EQ(s.At(r.left - 1, y), kPage) << y;
    EXPECT_EQ(s.At(r.right, y), kPage) << y;
    if (y > r.top && y < r.bottom - 1) {
      EXPECT_EQ(s.At(r.left + 1, y), kPage) << y;
      EXPECT_EQ(s.At(r.right - 2, y), kPage) << y;
    }
  }
  // The only other change is the text, well inside the frame.
  const RECT ink = InkInside(s, r);
  EXPECT_GT(ink.left, r.left + 20);
  EXPECT_LT(ink.right, r.right - 20);
}

TEST_F(PlaceholderTest, NameCentredBothWaysInBlack) {
  TestSurface s(240, 120, kPage);
  const RECT r{0, 0, 240, 120};
  object.Draw(s.dc(), &r);
  const SIZE extent = GuiExtent(s.dc(), u"Lumireel");
  const RECT ink = InkInside(s, r);
  ASSERT_GT(ink.right, ink.left);
  // The line's cell is centred; glyph ink sits inside it, give or take the
  // side bearings of the first and last letters.
  const int cellLeft = (240 - extent.cx) / 2, cellTop = (120 - extent.cy) / 2;
  EXPECT_NEAR(ink.left, cellLeft, 2);
  EXPECT_NEAR(ink.right, cellLeft + extent.cx, 2);
  EXPECT_GE(ink.top, cellTop);
  EXPECT_LE(ink.bottom, cellTop + extent.cy);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 120.0, 2.5);
  // Black text: the stems of the letters come out (nearly) black, never grey or coloured.
  int dark = 0;
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) {
      const COLORREF c = s.At(x, y);
      if (GetRValue(c) < 48 && GetGValue(c) < 48 && GetBValue(c) < 48) ++dark;
      EXPECT_TRUE(c == kPage || (GetRValue(c) <= GetRValue(kPage) && GetBValue(c) <= GetBValue(kPage)));
    }
  EXPECT_GT(dark, 5);
}

TEST_F(PlaceholderTest, NarrowRectangleShowsTheStartAndAnEllipsis) {
  TestSurface s(60, 120, kPage);
  const RECT r{10, 0, 50, 120};
  object.Draw(s.dc(), &r);

  // The expected picture: the frame and the longest start of the name that
  // fits with "...", centred both ways.
  const std::u16string name = u"Lumireel";
  std::u16string cut;
  for (size_t n = name.size() - 1; n > 0 && cut.empty(); --n) {
    if (GuiExtent(s.dc(), name.substr(0, n) + u"...").cx <= r.right - r.left) cut = name.substr(0, n) + u"...";
  }
  ASSERT_FALSE(cut.empty());
  TestSurface expected(60, 120, kPage);
  CDC* dc = CDC::FromHandle(expected.dc());
  dc->Draw3dRect(&r, kGrey, kGrey);
  LOGFONTW lf = GuiLogFont();
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  RECT box = r;
  dc->DrawText(cut.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SelectObject(old);
  EXPECT_TRUE(s.SameAs(expected)) << "expected \"" << std::string(cut.begin(), cut.end()) << "\"";
  const RECT ink = InkInside(s, r);
  EXPECT_GT(ink.right, ink.left);
  EXPECT_GT(ink.top, 40);  // still in the middle vertically
  EXPECT_LT(ink.bottom, 80);
}

TEST_F(PlaceholderTest, EmptyRectangleDrawsNothingAndChangesNothing) {
  for (RECT r : {RECT{50, 40, 50, 90}, RECT{20, 60, 140, 60}, RECT{30, 30, 30, 30}}) {
    TestSurface s(160, 120, kPage);
    const COLORREF textColor = GetTextColor(s.dc()), bkColor = GetBkColor(s.dc());
    const int mode = GetBkMode(s.dc());
    HGDIOBJ font = GetCurrentObject(s.dc(), OBJ_FONT), pen = GetCurrentObject(s.dc(), OBJ_PEN),
            brush = GetCurrentObject(s.dc(), OBJ_BRUSH);
    const int objects = QsGdiObjectCount();
    object.Draw(s.dc(), &r);
    EXPECT_EQ(s.CountPixels(kPage), 160 * 120);
    EXPECT_EQ(GetTextColor(s.dc()), textColor);
    EXPECT_EQ(GetBkColor(s.dc()), bkColor);
    EXPECT_EQ(GetBkMode(s.dc()), mode);
    EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_BRUSH), brush);
    EXPECT_EQ(QsGdiObjectCount(), objects);
  }
}

TEST_F(PlaceholderTest, ContextComesBackAsItWasAndNothingLeaks) {
  TestSurface s(240, 120, kPage);
  LOGFONTW lf{};
  lf.lfHeight = -20;
  HFONT hostFont = CreateFontIndirectW(&lf);
  HGDIOBJ original = SelectObject(s.dc(), hostFont);
  SetTextColor(s.dc(), RGB(200, 0, 0));
  SetBkMode(s.dc(), OPAQUE);
  SetBkColor(s.dc(), RGB(0, 0, 200));
  const int objects = QsGdiObjectCount(), contexts = QsDeviceContextCount();
  const RECT r{5, 5, 235, 115};
  RECT callerRect = r;

  object.Draw(s.dc(), &callerRect);
  object.Draw(s.dc(), &callerRect);  // and again: each call cleans up after itself

  EXPECT_EQ(GetTextColor(s.dc()), RGB(200, 0, 0));
  EXPECT_EQ(GetBkMode(s.dc()), OPAQUE);
  EXPECT_EQ(GetBkColor(s.dc()), RGB(0, 0, 200));
  EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_FONT), hostFont);
  EXPECT_EQ(QsGdiObjectCount(), objects);
  EXPECT_EQ(QsDeviceContextCount(), contexts);
  EXPECT_TRUE(EqualRect(&callerRect, &r));
  // The text was drawn transparently although the host left OPAQUE set.
  EXPECT_EQ(s.CountPixels(RGB(0, 0, 200)), 0);
  // The temporary wrapper did not take the context with it.
  QsFreeTemporaryWrappers();
  EXPECT_EQ(GetTextColor(s.dc()), RGB(200, 0, 0));

  SelectObject(s.dc(), original);
  DeleteObject(hostFont);
}

TEST_F(PlaceholderTest, NullArgumentsAreIgnored) {
  TestSurface s(20, 20, kPage);
  const RECT r{0, 0, 20, 20};
  object.Draw(s.dc(), nullptr);
  object.Draw(nullptr, &r);
  EXPECT_EQ(s.CountPixels(kPage), 400);
}

}  // namespace
