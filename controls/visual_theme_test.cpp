// CVisualTheme over the platform's visual-style library in its three system
// states: absent, classic look, themed. What the library sees is counted
// (theme opens and closes, whether it is loaded).
#include "controls/visual_theme.h"

#include <platform/controls/combobox.h>
#include <platform/uxtheme/uxtheme.h>

#include "platform/testing/draw_test_support.h"
#include "platform/testing/ui_test_support.h"

namespace {

using qs::testing::TestSurface;

// Gives each test two top-level windows and counts of theme opens and closes since its start.
// Tests that check what the destructor does put the CVisualTheme in an inner block, so that it is
// gone before they look.
class VisualTheme : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Starting values: Opened and Closed subtract them, so what went before does not disturb a
    // test's numbers.
    m_opens = QsThemeOpenCount();
    m_closes = QsThemeCloseCount();
    window = qs::testing::MakeTop(u"main", RECT{0, 0, 50, 50});
    other = qs::testing::MakeTop(u"other", RECT{60, 0, 110, 50});
  }
  void TearDown() override {
    // A test may have destroyed the window itself.
    if (IsWindow(window)) DestroyWindow(window);
    if (IsWindow(other)) DestroyWindow(other);
    // The test body's objects are gone by now, so a library still loaded means that a load was not
    // matched by a free.
    EXPECT_EQ(GetModuleHandleW(u"UxTheme.dll"), nullptr) << "the library stays loaded";
    UiTest::TearDown();
  }
  int Opened() const { return QsThemeOpenCount() - m_opens; }
  int Closed() const { return QsThemeCloseCount() - m_closes; }

  HWND window = nullptr;
  HWND other = nullptr;

 private:
  int m_opens = 0;
  int m_closes = 0;
};

TEST_F(VisualTheme, WithoutTheLibraryThereIsNoThemeAndNothingIsDrawn) {
  // Must come before the object is made, because the constructor looks for the library and its
  // functions just once.
  QsSetVisualStyles(QS_VISUAL_STYLES_ABSENT);
  {
    CVisualTheme theme;
    EXPECT_FALSE(theme.IsAppThemed());
    EXPECT_EQ(theme.OpenThemeData(window, u"COMBOBOX"), nullptr);
    TestSurface s(20, 20);
    const RECT r{0, 0, 20, 20};
    // The answer 1 comes from CVisualTheme itself, which has no function to call. All 20 * 20 =
    // 400 pixels stay white.
    EXPECT_EQ(theme.DrawThemeBackground(s.dc(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &r, &r), 1);
    EXPECT_EQ(s.CountPixels(RGB(255, 255, 255)), 400);
    EXPECT_EQ(theme.CloseThemeData(FALSE), 0);
  }
  EXPECT_EQ(Opened(), 0);
}

TEST_F(VisualTheme, ClassicLookLoadsTheLibraryForTheObjectsLifeButOpensNothing) {
  {
    CVisualTheme theme;
    EXPECT_NE(GetModuleHandleW(u"UxTheme.dll"), nullptr);
    EXPECT_FALSE(theme.IsAppThemed());
    EXPECT_EQ(theme.OpenThemeData(window, u"COMBOBOX"), nullptr);
    EXPECT_EQ(theme.OpenThemeData(window, u"COMBOBOX"), nullptr) << "a failed open is tried again, not cached";
    TestSurface s(20, 20);
    const RECT r{0, 0, 20, 20};
    // Here the function was found, so the call reaches the library with a null handle and the
    // error is the library's own, unlike the 1 given when the library is absent.
    EXPECT_EQ(theme.DrawThemeBackground(s.dc(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &r, &r), E_HANDLE);
  }
  EXPECT_EQ(GetModuleHandleW(u"UxTheme.dll"), nullptr) << "the object loaded it, so it frees it";
}

TEST_F(VisualTheme, OneHandleServesRepeatedRequestsForTheSamePair) {
  QsSetVisualStyles(QS_VISUAL_STYLES_THEMED);
  {
    CVisualTheme theme;
    EXPECT_TRUE(theme.IsAppThemed());
    HTHEME first = theme.OpenThemeData(window, u"COMBOBOX");
    ASSERT_NE(first, nullptr);
    // The picker's paint: open, draw, close keeping it; and again.
    for (int paint = 0; paint < 3; ++paint) {
      EXPECT_EQ(theme.OpenThemeData(window, u"COMBOBOX"), first);
      TestSurface s(20, 20);
      const RECT r{2, 2, 18, 18};
      EXPECT_EQ(theme.DrawThemeBackground(s.dc(), CP_DROPDOWNBUTTON, CBXS_PRESSED, &r, &r), S_OK);
      // A point on the top edge of the drawn rectangle, which starts at y = 2.
      EXPECT_NE(s.At(10, 2), RGB(255, 255, 255));
      EXPECT_EQ(theme.CloseThemeData(TRUE), 0);
    }
    EXPECT_EQ(theme.OpenThemeData(window, u"combobox"), first) << "class lists compare ignoring case";
    // Five requests, one open: the first, three from the paints and the one in lower case.
    EXPECT_EQ(Opened(), 1);
    EXPECT_EQ(Closed(), 0);
  }
  EXPECT_EQ(Closed(), 1) << "the destructor closes the cached handle";
}

TEST_F(VisualTheme, AnotherClassListOrWindowClosesTheCachedHandleFirst) {
  QsSetVisualStyles(QS_VISUAL_STYLES_THEMED);
  CVisualTheme theme;
  ASSERT_NE(theme.OpenThemeData(window, u"COMBOBOX"), nullptr);

  // The cached "COMBOBOX" does not begin with this longer list, so the handle is replaced although
  // both name the combo box.
  ASSERT_NE(theme.OpenThemeData(window, u"Edit;ComboBox"), nullptr);
  EXPECT_EQ(Opened(), 2);
  EXPECT_EQ(Closed(), 1);

  ASSERT_NE(theme.OpenThemeData(other, u"Edit;ComboBox"), nullptr);
  EXPECT_EQ(Opened(), 3);
  EXPECT_EQ(Closed(), 2);

  // A request that begins the cached list is served by it.
  HTHEME cached = theme.OpenThemeData(other, u"Edit;ComboBox");
  // Only the first four characters of the cached list are compared, "Edit" with "EDIT". It does
  // not work the other way round: a request longer than the cached list never matches.
  EXPECT_EQ(theme.OpenThemeData(other, u"EDIT"), cached);
  EXPECT_EQ(Opened(), 3);

  // A class the library does not draw: the old handle is closed and nothing is cached.
  EXPECT_EQ(theme.OpenThemeData(other, u"BUTTON"), nullptr);
  // The old handle is closed before the library is asked for the new class, so it is lost even
  // though that open fails.
  EXPECT_EQ(Closed(), 3);
  EXPECT_EQ(theme.CloseThemeData(FALSE), 0) << "nothing left to close";
}

TEST_F(VisualTheme, ClosingForGoodStartsAfresh) {
  QsSetVisualStyles(QS_VISUAL_STYLES_THEMED);
  CVisualTheme theme;
  ASSERT_NE(theme.OpenThemeData(window, u"COMBOBOX"), nullptr);
  EXPECT_EQ(theme.CloseThemeData(FALSE), S_OK);
  EXPECT_EQ(Closed(), 1);
  // This 0 comes from the early return for an empty cache, not from the library.
  EXPECT_EQ(theme.CloseThemeData(FALSE), 0);
  ASSERT_NE(theme.OpenThemeData(window, u"COMBOBOX"), nullptr);
  EXPECT_EQ(Opened(), 2) << "the next open asks the library again";
}

TEST_F(VisualTheme, AnEmptyClassListStandsForTheWindowsClass) {
  QsSetVisualStyles(QS_VISUAL_STYLES_THEMED);
  HWND combo = CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 40, 100, window,
                               nullptr, nullptr, nullptr);
  HWND button = CreateWindowExW(0, u"Button", u"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, window, nullptr, nullptr,
                                nullptr);
  ASSERT_NE(combo, nullptr);
  CVisualTheme theme;
  HTHEME t = theme.OpenThemeData(combo, u"");
  EXPECT_NE(t, nullptr) << "opened for \"ComboBox\"";
  // Null and an empty string both leave the request empty, so the class name is looked up again
  // and matches the cached "ComboBox".
  EXPECT_EQ(theme.OpenThemeData(combo, nullptr), t) << "and cached under that name";
  EXPECT_EQ(theme.OpenThemeData(combo, u"COMBOBOX"), t);
  EXPECT_EQ(theme.OpenThemeData(button, nullptr), nullptr) << "the library draws no buttons";
  // The failed open for the button is not counted.
  EXPECT_EQ(Opened(), 1);
}

// The constructor finds the module already loaded and takes it without adding a reference, so the
// destructor must not free it. The single FreeLibrary below therefore unloads it.
TEST_F(VisualTheme, ALibraryTheProcessHadLoadedStaysLoaded) {
  HMODULE loaded = LoadLibraryW(u"UxTheme.dll");
  ASSERT_NE(loaded, nullptr);
  { CVisualTheme theme; }
  EXPECT_EQ(GetModuleHandleW(u"UxTheme.dll"), loaded);
  EXPECT_TRUE(FreeLibrary(loaded));
  EXPECT_EQ(GetModuleHandleW(u"UxTheme.dll"), nullptr) << "and the object took no load of its own";
}

TEST_F(VisualTheme, WithNoWindowOneHandleIsCachedAndClosed) {
  QsSetVisualStyles(QS_VISUAL_STYLES_THEMED);
  {
    CVisualTheme theme;
    HTHEME first = theme.OpenThemeData(nullptr, u"COMBOBOX");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(theme.OpenThemeData(nullptr, u"COMBOBOX"), first);
    EXPECT_EQ(Opened(), 1);
    ASSERT_NE(theme.OpenThemeData(window, u"COMBOBOX"), nullptr);
    EXPECT_EQ(Closed(), 1) << "a handle for no window is closed like any other";
  }
  // Two each: the handle for no window was closed when it was replaced, the one for the window by
  // the destructor.
  EXPECT_EQ(Opened(), Closed());
}

TEST_F(VisualTheme, AHandleForAWindowThatIsGoneIsNotReused) {
  QsSetVisualStyles(QS_VISUAL_STYLES_THEMED);
  HTHEME stale = nullptr;
  {
    CVisualTheme theme;
    stale = theme.OpenThemeData(window, u"COMBOBOX");
    ASSERT_NE(stale, nullptr);
    // From here the cached pair still matches by value, and only the IsWindow check keeps the old
    // handle from being returned.
    DestroyWindow(window);
    HTHEME fresh = theme.OpenThemeData(window, u"COMBOBOX");
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, stale);
    EXPECT_EQ(Opened(), 2);
    EXPECT_EQ(Closed(), 0) << "the old one is left to the library";
  }
  // The destructor left the second one too (its window is gone); tidy up.
  HMODULE m = LoadLibraryW(u"UxTheme.dll");
  // The object freed the library when it went, so the function is looked up afresh, with the same
  // cast through a generic function type as in Entry.
  auto close = reinterpret_cast<HRESULT (*)(HTHEME)>(reinterpret_cast<void (*)()>(GetProcAddress(m, "CloseThemeData")));
  EXPECT_EQ(close(stale), S_OK);
  EXPECT_EQ(Opened() - Closed(), 1);
  // Balances the load above; otherwise the check in TearDown would find the library still loaded.
  FreeLibrary(m);
}

}  // namespace
