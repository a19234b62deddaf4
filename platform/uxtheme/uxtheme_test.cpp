// The built-in visual-style library as a program reaches it: loaded by name,
// its functions looked up, themes opened per class list, the drop-down button
// drawn and clipped.
#include <platform/platform.h>
#include <platform/uxtheme/uxtheme.h>

#include "platform/testing/draw_test_support.h"

#include <gtest/gtest.h>

namespace {

using qs::testing::TestSurface;

using OpenFn = HTHEME (*)(HWND, LPCWSTR);
using CloseFn = HRESULT (*)(HTHEME);
using DrawFn = HRESULT (*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using ThemedFn = BOOL (*)();

// A name the library does not export comes back as null and passes through both casts, so the
// caller has to check the result. The middle cast to a plain function pointer keeps compilers from
// warning about converting between unlike function types.
template <class F>
F Lookup(HMODULE m, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(m, name)));
}

class ThemeLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the style is chosen, so nothing it restores can override the themed
    // look.
    QsResetSystemFacts();
    QsSetVisualStyles(QS_VISUAL_STYLES_THEMED);
    m_module = LoadLibraryW(u"UxTheme.dll");
    ASSERT_NE(m_module, nullptr);
    open = Lookup<OpenFn>(m_module, "OpenThemeData");
    close = Lookup<CloseFn>(m_module, "CloseThemeData");
    draw = Lookup<DrawFn>(m_module, "DrawThemeBackground");
    themed = Lookup<ThemedFn>(m_module, "IsAppThemed");
    ASSERT_TRUE(open && close && draw && themed);
    // The counters run on across tests, so each test measures from these starting values through
    // Opened() and Closed().
    m_opens = QsThemeOpenCount();
    m_closes = QsThemeCloseCount();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT before its close() is reported here as well.
    EXPECT_EQ(QsThemeOpenCount() - m_opens, QsThemeCloseCount() - m_closes) << "themes left open";
    FreeLibrary(m_module);
    QsResetSystemFacts();
  }
  int Opened() const { return QsThemeOpenCount() - m_opens; }
  int Closed() const { return QsThemeCloseCount() - m_closes; }

  OpenFn open = nullptr;
  CloseFn close = nullptr;
  DrawFn draw = nullptr;
  ThemedFn themed = nullptr;

 private:
  HMODULE m_module = nullptr;
  int m_opens = 0;
  int m_closes = 0;
};

TEST_F(ThemeLibrary, ClassicDesktopOpensNoTheme) {
  QsSetVisualStyles(QS_VISUAL_STYLES_CLASSIC);
  EXPECT_FALSE(themed());
  // A refused open is not counted, so there is nothing to close and the balance in TearDown still
  // holds.
  EXPECT_EQ(open(nullptr, u"COMBOBOX"), nullptr);
  EXPECT_EQ(Opened(), 0);
  QsSetVisualStyles(QS_VISUAL_STYLES_THEMED);
  EXPECT_TRUE(themed()) << "switching the look takes effect at once";
}

TEST_F(ThemeLibrary, ClassListsOpenTheFirstClassDrawn) {
  struct Case {
    const char16_t* list;
    bool opens;
  };
  // Names match whole, ignoring case and surrounding blanks: " edit ; combobox " opens by its
  // second entry, while both "COMBO" and "COMBOBOXES" fail. A class without a theme, such as Edit,
  // is passed over rather than ending the search.
  const Case cases[] = {
      {u"COMBOBOX", true}, {u"ComboBox", true},          {u"Edit;ComboBox", true}, {u" edit ; combobox ", true},
      {u"EDIT", false},    {u"", false},                 {u";", false},            {u"COMBO", false},
      {u"COMBOBOXES", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.list).ToUtf8());
    HTHEME t = open(nullptr, c.list);
    EXPECT_EQ(t != nullptr, c.opens);
    // Null is not a handle to close: close() would answer E_HANDLE.
    if (t != nullptr) {
      EXPECT_EQ(close(t), S_OK);
    }
  }
  EXPECT_EQ(open(nullptr, nullptr), nullptr);
}

TEST_F(ThemeLibrary, EachOpenIsAHandleOfItsOwnClosedOnce) {
  HTHEME a = open(nullptr, u"COMBOBOX");
  HTHEME b = open(nullptr, u"COMBOBOX");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(Opened(), 2);
  EXPECT_EQ(close(a), S_OK);
  // The refused closes leave the count alone: two opens and one close here, evened out by close(b)
  // at the end.
  EXPECT_EQ(close(a), E_HANDLE);
  EXPECT_EQ(close(nullptr), E_HANDLE);
  EXPECT_EQ(Closed(), 1);
  TestSurface s(20, 20);
  const RECT r{0, 0, 20, 20};
  // Theme b is still open, so the refusal concerns this handle and not a library with no themes
  // open.
  EXPECT_EQ(draw(a, s.dc(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &r, nullptr), E_HANDLE);
  EXPECT_EQ(s.CountPixels(RGB(255, 255, 255)), 400) << "a closed theme draws nothing";
  EXPECT_EQ(close(b), S_OK);
}

TEST_F(ThemeLibrary, DropDownButtonFramedWithAChevronInsideItsRectangle) {
  HTHEME t = open(nullptr, u"COMBOBOX");
  ASSERT_NE(t, nullptr);
  TestSurface normal(30, 30), pressed(30, 30);
  const RECT r{5, 5, 21, 21};  // 16 x 16, as a picker's arrow
  ASSERT_EQ(draw(t, normal.dc(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &r, &r), S_OK);
  ASSERT_EQ(draw(t, pressed.dc(), CP_DROPDOWNBUTTON, CBXS_PRESSED, &r, nullptr), S_OK);
  for (const TestSurface* s : {&normal, &pressed}) {
    const RECT ink = s->InkBox();
    // The white corners do not shrink the ink box, because the straight edges between them still
    // touch all four sides.
    EXPECT_TRUE(EqualRect(&ink, &r)) << ink.left << "," << ink.top << "," << ink.right << "," << ink.bottom;
    EXPECT_EQ(s->At(5, 5), RGB(255, 255, 255)) << "corners stay round";
    EXPECT_EQ(s->At(20, 20), RGB(255, 255, 255));
  }
  EXPECT_EQ(normal.At(13, 5), GetSysColor(COLOR_BTNSHADOW)) << "frame";
  EXPECT_EQ(pressed.At(13, 5), GetSysColor(COLOR_3DDKSHADOW));
  // A 7-pixel chevron of 4 rows, centred; pressed, one pixel lower and to the right.
  EXPECT_EQ(normal.CountPixels(GetSysColor(COLOR_BTNTEXT)), 7 + 5 + 3 + 1);
  // The 7 by 4 chevron starts at 5 + (16 - 7) / 2 = 9 across and 5 + (16 - 4) / 2 = 11 down, so
  // its single-pixel tip is at (12, 14).
  EXPECT_EQ(normal.At(9, 11), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(normal.At(12, 14), GetSysColor(COLOR_BTNTEXT));
  EXPECT_NE(normal.At(12, 15), GetSysColor(COLOR_BTNTEXT));
  // The tip (12, 14) moved by one each way; the old top left pixel (9, 11) is now outside the
  // chevron.
  EXPECT_EQ(pressed.At(13, 15), GetSysColor(COLOR_BTNTEXT));
  EXPECT_NE(pressed.At(9, 11), GetSysColor(COLOR_BTNTEXT));
  EXPECT_FALSE(normal.SameAs(pressed));
  EXPECT_EQ(close(t), S_OK);
}

TEST_F(ThemeLibrary, DrawingKeepsToTheClipAndRefusesOtherParts) {
  HTHEME t = open(nullptr, u"COMBOBOX");
  ASSERT_NE(t, nullptr);
  TestSurface s(30, 30);
  const RECT r{0, 0, 30, 30}, clip{0, 0, 15, 30};
  ASSERT_EQ(draw(t, s.dc(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &r, &clip), S_OK);
  const RECT ink = s.InkBox();
  // The right edge is exclusive: column 14 is the last one inked, though the button's rectangle
  // runs to 30.
  EXPECT_EQ(ink.right, 15);
  // The context's own clip is back as it was.
  RECT box{};
  GetClipBox(s.dc(), &box);
  EXPECT_EQ(box.right, 30);

  TestSurface blank(30, 30);
  // Each refused call has one thing wrong: the part, then the state twice, then the missing
  // rectangle.
  EXPECT_EQ(draw(t, blank.dc(), 2, CBXS_NORMAL, &r, nullptr), E_INVALIDARG);
  EXPECT_EQ(draw(t, blank.dc(), CP_DROPDOWNBUTTON, CBXS_HOT, &r, nullptr), E_INVALIDARG);
  EXPECT_EQ(draw(t, blank.dc(), CP_DROPDOWNBUTTON, 0, &r, nullptr), E_INVALIDARG);
  EXPECT_EQ(draw(t, blank.dc(), CP_DROPDOWNBUTTON, CBXS_NORMAL, nullptr, nullptr), E_POINTER);
  // All 30 x 30 pixels are still white, so none of the four refused calls drew before failing.
  EXPECT_EQ(blank.CountPixels(RGB(255, 255, 255)), 900);
  EXPECT_EQ(close(t), S_OK);
}

}  // namespace
