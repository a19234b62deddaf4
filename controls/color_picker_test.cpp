// The colour picker button on a small window that records every picker
// message it gets: its size after subclassing, how it draws (swatch,
// frame, focus, classic and themed arrow), and the pick it runs.
#include "controls/color_picker.h"

#include "controls/color_popup.h"
#include "controls/controls_test_support.h"

#include <platform/commdlg/dlgs.h>
#include <platform/uxtheme/uxtheme.h>

#include "platform/testing/draw_test_support.h"

#include <string>
#include <vector>

namespace {

using colour_test::Hex;
using colour_test::SaveShot;
using colour_test::PickerMessageRecorder;
using colour_test::WindowPicture;
using qs::testing::TestSurface;
using Lines = std::vector<std::string>;
namespace automation = qs::automation;

// Passed to the button as its child id, and found again at the end of each expected message line
// as 1001.
constexpr int kId = 1001;

// The parent is a bare popup window at (100, 100) without caption or border, so a child at (20,
// 30) stands at (120, 130) on the screen. Each test makes its own picker, and the fixture checks
// at the end that theme handles opened during the test were closed again.
class ColorPickerTest : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The counters keep running from test to test, so the starting values are kept and only
    // differences are compared.
    m_opens = QsThemeOpenCount();
    m_closes = QsThemeCloseCount();
    ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                u"Style", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    // The picker goes first: it holds its theme handle until it is deleted, and the counts below
    // would not match while it lives.
    delete picker;
    picker = nullptr;
    dialog.DestroyWindow();
    EXPECT_EQ(QsThemeOpenCount() - m_opens, QsThemeCloseCount() - m_closes) << "themes left open";
    UiTest::TearDown();
  }

  // A button of the dialog, bound as the page binds it.
  HWND Bind(int width, int height, DWORD extraStyle = 0) {
    // For a child window the menu parameter carries the control id. The button exists before the
    // picker is attached, as with a dialog template, so the sizing is tested on the subclassing
    // path.
    HWND button = CreateWindowExW(0, u"Button", u"Colour", WS_CHILD | WS_VISIBLE | WS_TABSTOP | extraStyle, 20, 30,
                                  width, height, dialog.m_hWnd, reinterpret_cast<HMENU>(kId), nullptr, nullptr);
    picker = new CColorPicker;
    EXPECT_TRUE(picker->SubclassWindow(button));
    // Lets the first paint happen, so that a themed picker has already opened its theme when a
    // test starts counting.
    automation::PumpUntilIdle();
    return button;
  }
  RECT Client() const {
    RECT r{};
    GetClientRect(picker->m_hWnd, &r);
    return r;
  }
  // The arrow's square at the right end: 16 pixels with the classic metrics.
  RECT Arrow() const {
    // On an 80 by 20 button this is x from 62 to 78 and y from 2 to 18, which leaves a 2-pixel
    // edge at the right, top and bottom.
    const RECT c = Client();
    return RECT{c.right - 18, 2, c.right - 2, c.bottom - 2};
  }
  // What the arrow's rectangle shows, next to a drawing of its own.
  bool ArrowLooksLike(const TestSurface& expected) {
    // One picture is taken and each pixel compared after moving the arrow's corner to (0, 0). The
    // expected surface must cover the same 16 by 16 pixels.
    WindowPicture picture(picker->m_hWnd);
    const RECT a = Arrow();
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x)
        if (picture.At(x, y) != expected.At(x - a.left, y - a.top)) return false;
    return true;
  }
  // The expected arrow comes from the system's own drawing call, so no pixel values are written
  // down here. The state flag is added to the scroll-down arrow: 0 for normal, or pushed or
  // inactive.
  static void ClassicArrow(TestSurface& s, UINT state) {
    RECT r{0, 0, s.width(), s.height()};
    DrawFrameControl(s.dc(), &r, DFC_SCROLL, DFCS_SCROLLDOWN | state);
  }
  // Draws the expected drop-down button through the theme library, looked up at run time. It opens
  // and closes a theme of its own, and that pair is counted along with the picker's.
  static void ThemedArrow(TestSurface& s, int state) {
    HMODULE m = LoadLibraryW(u"UxTheme.dll");
    auto open = reinterpret_cast<HTHEME (*)(HWND, LPCWSTR)>(reinterpret_cast<void (*)()>(GetProcAddress(m, "OpenThemeData")));
    auto draw = reinterpret_cast<HRESULT (*)(HTHEME, HDC, int, int, const RECT*, const RECT*)>(
        reinterpret_cast<void (*)()>(GetProcAddress(m, "DrawThemeBackground")));
    auto close = reinterpret_cast<HRESULT (*)(HTHEME)>(reinterpret_cast<void (*)()>(GetProcAddress(m, "CloseThemeData")));
    HTHEME t = open(nullptr, u"COMBOBOX");
    RECT r{0, 0, s.width(), s.height()};
    draw(t, s.dc(), CP_DROPDOWNBUTTON, state, &r, &r);
    close(t);
    FreeLibrary(m);
  }
  void ClickPicker() { automation::Click(picker->m_hWnd); }
  // Only the popup can be active besides the dialog window, so null tells that no pick is running.
  HWND Popup() const {
    HWND top = automation::ActiveTopLevel();
    return top != dialog.m_hWnd ? top : nullptr;
  }
  // Where the open popup says its cell is.
  POINT CellOnScreen(int index) const {
    // The popup must be open, since the cell is found by asking its window. The result is a screen
    // point ready for MoveTo or Click.
    QsPart cell;
    EXPECT_TRUE(automation::FindPartAt(Popup(), QS_PART_CELL, index, &cell)) << "cell " << index;
    return automation::PartPoint(Popup(), cell);
  }
  // Counts from SetUp on, including the handles that ThemedArrow opens for its comparison
  // drawings.
  int Opened() const { return QsThemeOpenCount() - m_opens; }
  int Closed() const { return QsThemeCloseCount() - m_closes; }

  PickerMessageRecorder dialog;
  // Owned by the fixture. A test that deletes it early must set it to null, so that TearDown does
  // not delete it twice.
  CColorPicker* picker = nullptr;

 private:
  int m_opens = 0;
  int m_closes = 0;
};

// The arrow's side is the larger of the thumb and five edges. The height is that side plus two
// edges, and the least width is two sides plus two edges. With edge 4 and thumb 16 the side is 20,
// giving 48 by 28; with edge 2 and thumb 24 it is 24, giving 52 by 28.
TEST_F(ColorPickerTest, HeightIsFixedAndWidthOnlyGrowsAfterSubclassing) {
  struct Case {
    int edge;   // SM_CXEDGE and SM_CYEDGE
    int thumb;  // SM_CXHTHUMB and SM_CYVTHUMB
    int width, height;
    int wantWidth, wantHeight;
  };
  const Case cases[] = {
      {2, 16, 80, 14, 80, 20},   // the arrow is 16 (the thumb), the height 16 + 2 edges
      {2, 16, 80, 40, 80, 20},   // taller in the template: shrunk to the same
      {2, 16, 20, 20, 36, 20},   // narrower than two arrows and edges: widened
      {2, 16, 36, 20, 36, 20},
      {2, 16, 150, 20, 150, 20},
      {4, 16, 30, 10, 48, 28},   // five edges (20) outgrow the thumb
      {2, 24, 40, 10, 52, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " edge " + std::to_string(c.edge));
    // The metrics are set before Bind because the size is worked out while the picker is being
    // attached.
    QsSetSystemMetric(SM_CXEDGE, c.edge);
    QsSetSystemMetric(SM_CYEDGE, c.edge);
    QsSetSystemMetric(SM_CXHTHUMB, c.thumb);
    QsSetSystemMetric(SM_CYVTHUMB, c.thumb);
    HWND button = Bind(c.width, c.height);
    RECT r{};
    GetWindowRect(button, &r);
    EXPECT_EQ(r.right - r.left, c.wantWidth);
    EXPECT_EQ(r.bottom - r.top, c.wantHeight);
    EXPECT_EQ(r.left, 100 + 20) << "the place stays";
    EXPECT_EQ(r.top, 100 + 30);
    // The button type is a value in the low style bits, not a flag, so it is masked out and
    // compared as a whole.
    EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_NE(GetWindowLongW(button, GWL_STYLE) & WS_TABSTOP, 0) << "nothing else changes";
    // Each case needs a fresh picker, and clearing the pointer keeps TearDown correct after the
    // last one.
    delete picker;
    picker = nullptr;
  }
}

TEST_F(ColorPickerTest, CreatedByItsOwnCreateItTakesTheSameSize) {
  picker = new CColorPicker;
  // The rectangle is 20 wide and 50 high, so the width must grow to 36 and the height shrink to
  // 20, as on the subclassing path.
  ASSERT_TRUE(picker->Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 30, 60), &dialog, kId));
  RECT r{};
  GetWindowRect(picker->m_hWnd, &r);
  EXPECT_EQ(r.right - r.left, 36);
  EXPECT_EQ(r.bottom - r.top, 20);
}

TEST_F(ColorPickerTest, SwatchIsFilledWithoutItsLastColumnAndRow) {
  Bind(80, 20);
  picker->SetColor(RGB(0x12, 0x34, 0x56));
  WindowPicture picture(picker->m_hWnd);
  // For 80 by 20 this is (3, 3) to (60, 17), an area of 57 by 14, or 798 pixels.
  const RECT c = Client();
  // Filled from (3, 3) up to, not including, (right - 4 - arrow, bottom - 3).
  const RECT swatch{3, 3, c.right - 4 - 16, c.bottom - 3};
  EXPECT_EQ(picture.Count(swatch, RGB(0x12, 0x34, 0x56)), (swatch.right - 3) * (swatch.bottom - 3));
  const RECT all{0, 0, c.right, c.bottom};
  // The same count over the whole client area proves that the colour does not spill into the frame
  // or the arrow.
  EXPECT_EQ(picture.Count(all, RGB(0x12, 0x34, 0x56)), (swatch.right - 3) * (swatch.bottom - 3)) << "nowhere else";
  // Looks at the first column and the first row past the swatch, where a fill one pixel too large
  // would show.
  EXPECT_NE(picture.At(swatch.right, 10), RGB(0x12, 0x34, 0x56));
  EXPECT_NE(picture.At(10, swatch.bottom), RGB(0x12, 0x34, 0x56));
  // A one-pixel frame in the shadow colour all round; the window text is never drawn.
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  for (POINT p : {POINT{0, 0}, POINT{c.right - 1, 0}, POINT{0, c.bottom - 1}, POINT{c.right - 1, c.bottom - 1},
                  POINT{c.right / 2, 0}, POINT{0, c.bottom / 2}})
    EXPECT_EQ(picture.At(p), shadow) << p.x << "," << p.y;
  // Stops before the arrow, whose own drawing may use the text colour, and leaves out the
  // one-pixel frame.
  const RECT left{1, 1, Arrow().left, c.bottom - 1};
  EXPECT_EQ(picture.Count(left, GetSysColor(COLOR_BTNTEXT)), 0) << "no caption";
}

TEST_F(ColorPickerTest, FreshDefaultAndDisabledSwatchesShowTheButtonFace) {
  Bind(80, 20);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const RECT swatch{3, 3, Client().right - 20, Client().bottom - 3};
  const int area = (swatch.right - swatch.left) * (swatch.bottom - swatch.top);
  // A picker that was never given a colour already holds the button face, so an unloaded one draws
  // like the default.
  EXPECT_EQ(picker->GetColor(), face) << "never loaded";
  {
    WindowPicture picture(picker->m_hWnd);
    EXPECT_EQ(picture.Count(swatch, face), area);
  }
  picker->SetColor(CLR_DEFAULT);
  // The default is kept as CLR_DEFAULT and is only drawn as the face, so a caller reads back
  // exactly what was stored.
  EXPECT_EQ(picker->GetColor(), CLR_DEFAULT);
  {
    WindowPicture picture(picker->m_hWnd);
    EXPECT_EQ(picture.Count(swatch, face), area);
  }
  picker->SetColor(RGB(255, 0, 0));
  // Disabling changes the drawing alone. The red is gone from the swatch, yet GetColor still
  // returns it at the end of the test.
  picker->EnableWindow(FALSE);
  automation::PumpUntilIdle();
  {
    WindowPicture picture(picker->m_hWnd);
    EXPECT_EQ(picture.Count(swatch, face), area);
    EXPECT_EQ(picture.Count(swatch, RGB(255, 0, 0)), 0);
  }
  TestSurface inactive(16, 16);
  ClassicArrow(inactive, DFCS_INACTIVE);
  EXPECT_TRUE(ArrowLooksLike(inactive));
  EXPECT_EQ(picker->GetColor(), RGB(255, 0, 0));
}

TEST_F(ColorPickerTest, FocusShowsADottedRectangleInsideTheSwatch) {
  Bind(80, 20);
  picker->SetColor(RGB(0, 0, 0));
  // One pixel inside the swatch: (4, 4) to (59, 16) on an 80 by 20 button.
  const RECT focus{4, 4, Client().right - 21, Client().bottom - 4};
  // Counts the changed pixels along the top edge of the focus rectangle. A black swatch makes the
  // dots stand out, and -1 reports that a pixel inside was changed too, which a mere outline would
  // not do.
  auto dotted = [&] {
    WindowPicture picture(picker->m_hWnd);
    int inverted = 0;
    for (int x = focus.left; x < focus.right; ++x) inverted += picture.At(x, focus.top) != RGB(0, 0, 0) ? 1 : 0;
    const bool inside = picture.At(focus.left + 1, focus.top + 1) == RGB(0, 0, 0);
    return inside ? inverted : -1;
  };
  EXPECT_EQ(dotted(), 0);
  picker->SetFocus();
  automation::PumpUntilIdle();
  const int width = focus.right - focus.left;
  // The width is 55, so the dots begin and end the row and number (55 + 1) / 2 = 28.
  EXPECT_EQ(dotted(), (width + 1) / 2) << "every other pixel of the top edge";
}

TEST_F(ColorPickerTest, ClassicArrowIsAScrollArrowPushedWhileDroppedDown) {
  Bind(80, 20);
  TestSurface normal(16, 16), pushed(16, 16);
  ClassicArrow(normal, 0);
  ClassicArrow(pushed, DFCS_PUSHED);
  EXPECT_TRUE(ArrowLooksLike(normal));
  picker->SetColor(RGB(0x46, 0x82, 0xB4));
  SaveShot(picker->m_hWnd, "picker_classic", 6);
  ClickPicker();
  ASSERT_NE(Popup(), nullptr);
  // The click returns with the popup still open, so the pressed look can be pictured in the middle
  // of a pick.
  EXPECT_TRUE(ArrowLooksLike(pushed)) << "pressed while the popup is open";
  // The highlight is moved only for the saved picture; Escape then ends the pick without taking
  // that colour.
  automation::MoveTo(CellOnScreen(40));
  SaveShot(nullptr, "picker_classic_open");
  automation::PressKey(VK_ESCAPE);
  EXPECT_TRUE(ArrowLooksLike(normal));
}

TEST_F(ColorPickerTest, ThemedArrowIsTheComboBoxButtonAndOneThemeServesEveryPaint) {
  QsSetVisualStyles(QS_VISUAL_STYLES_THEMED);
  Bind(80, 20);
  // The library leaves the corners to what lies below: the button's face.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The comparison surfaces start out in the button face because the themed part leaves its
  // corners unpainted. Another background would make those pixels differ.
  TestSurface normal(16, 16, face), pressed(16, 16, face);
  ThemedArrow(normal, CBXS_NORMAL);
  ThemedArrow(pressed, CBXS_PRESSED);
  // Taken after both comparison drawings, so any later rise could only come from the picker
  // opening its theme again while it repaints.
  const int opened = Opened();
  EXPECT_TRUE(ArrowLooksLike(normal));
  picker->SetColor(RGB(0x46, 0x82, 0xB4));
  SaveShot(picker->m_hWnd, "picker_themed", 6);
  ClickPicker();
  EXPECT_TRUE(ArrowLooksLike(pressed));
  SaveShot(picker->m_hWnd, "picker_themed_pressed", 6);
  automation::PressKey(VK_ESCAPE);
  picker->SetColor(RGB(1, 2, 3));
  picker->EnableWindow(FALSE);
  automation::PumpUntilIdle();
  EXPECT_TRUE(ArrowLooksLike(normal)) << "the themed arrow has no disabled look";
  EXPECT_EQ(Opened(), opened) << "no open beyond the first paint's";
  // The picker's first paint opens one and each ThemedArrow call opens another. A higher number
  // would mean that the handle is not kept between paints.
  EXPECT_EQ(opened, 3) << "one for the picker, two for the drawings to compare with";
  delete picker;
  picker = nullptr;
  // Only after the picker is deleted do the counts meet, because it keeps its handle open until
  // then.
  EXPECT_EQ(Opened(), Closed());
}

TEST_F(ColorPickerTest, ThemeFollowsTheApplicationsMainWindow) {
  QsSetVisualStyles(QS_VISUAL_STYLES_THEMED);
  CWinThread* thread = AfxGetThread();
  CWnd* const previous = thread->m_pMainWnd;
  // The main window is set before Bind, so the first paint already opens the theme for it. No
  // comparison drawings are made in this test, so the count is the picker's alone.
  thread->m_pMainWnd = &dialog;
  Bind(80, 20);
  EXPECT_EQ(Opened(), 1);
  CWnd other;
  // This window is never shown; it only has to be a different main window for the next paint to
  // notice.
  ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), u"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  thread->m_pMainWnd = &other;
  picker->Invalidate();
  automation::PumpUntilIdle();
  // The change is noticed when the button paints, so an invalidation and a pump are needed before
  // the second open is counted.
  EXPECT_EQ(Opened(), 2);
  EXPECT_EQ(Closed(), 1) << "the handle for the old main window is closed first";
  // The old main window is put back before the other one is destroyed, so the thread never points
  // to a window that is gone.
  thread->m_pMainWnd = previous;
  delete picker;
  picker = nullptr;
  other.DestroyWindow();
}

// With no theme library to load, the picker must still paint, falling back to the arrow it draws
// when visual styles are off.
TEST_F(ColorPickerTest, WithoutTheLibraryTheArrowIsClassic) {
  QsSetVisualStyles(QS_VISUAL_STYLES_ABSENT);
  Bind(80, 20);
  TestSurface normal(16, 16);
  ClassicArrow(normal, 0);
  EXPECT_TRUE(ArrowLooksLike(normal));
}

TEST_F(ColorPickerTest, CancelLeavesTheColourAndTellsCloseThenCancel) {
  Bind(80, 20);
  picker->SetColor(RGB(0x80, 0, 0));  // Maroon, cell 4
  ClickPicker();
  HWND popup = Popup();
  ASSERT_NE(popup, nullptr);
  RECT p{}, b{};
  GetWindowRect(popup, &p);
  GetWindowRect(picker->m_hWnd, &b);
  // The popup's top left corner meets the button's bottom left corner, so it hangs directly below.
  EXPECT_EQ(p.left, b.left);
  EXPECT_EQ(p.top, b.bottom);
  automation::MoveTo(CellOnScreen(10));
  automation::PressKey(VK_ESCAPE);
  // Track reports the highlighted cell 10, but close and cancel both report maroon again, so a
  // parent that previewed the highlight can return to the old colour.
  EXPECT_EQ(dialog.messages, (Lines{"open #800000 1001", "track " + Hex(g_namedColors[10].color) + " 1001",
                                    "close #800000 1001", "cancel #800000 1001"}));
  EXPECT_EQ(picker->GetColor(), RGB(0x80, 0, 0));
  EXPECT_FALSE(IsWindow(popup));
}

TEST_F(ColorPickerTest, AcceptingTheSameColourTellsCloseAndAcceptOnly) {
  Bind(80, 20);
  picker->SetColor(g_namedColors[4].color);
  ClickPicker();
  automation::MoveTo(CellOnScreen(4));
  automation::Click(CellOnScreen(4));
  // The move over the cell already sends a track with this same colour. What must be absent is a
  // second track after accept, which is sent only when the colour changed.
  const std::string c = Hex(g_namedColors[4].color);
  EXPECT_EQ(dialog.messages,
            (Lines{"open " + c + " 1001", "track " + c + " 1001", "close " + c + " 1001", "accept " + c + " 1001"}));
}

TEST_F(ColorPickerTest, AcceptingAnotherColourTellsCloseAcceptThenTrack) {
  Bind(80, 20);
  picker->SetColor(RGB(0, 0, 0));
  ClickPicker();
  // The first Up reaches the box below the cells, which tracks the starting black. The second
  // reaches cell 139, the last of them. The marked cell is not yet a highlight, so the keys do not
  // start from it.
  automation::PressKey(VK_UP);  // the marked black cell is 0; Up from nothing is the box
  automation::PressKey(VK_UP);  // the last cell
  automation::PressKey(VK_RETURN);
  const std::string last = Hex(g_namedColors[139].color);
  EXPECT_EQ(dialog.messages, (Lines{"open #000000 1001", "track #000000 1001", "track " + last + " 1001",
                                    "close " + last + " 1001", "accept " + last + " 1001", "track " + last + " 1001"}));
  EXPECT_EQ(picker->GetColor(), g_namedColors[139].color);
  WindowPicture picture(picker->m_hWnd);
  EXPECT_EQ(picture.At(10, 10), g_namedColors[139].color) << "shown at once";
}

TEST_F(ColorPickerTest, MoreColorsTakesAnyColourFromTheColourDialog) {
  Bind(80, 20);
  picker->SetColor(RGB(0x2F, 0x4F, 0x4F));  // not in the table: the box is marked
  // Queued before the pick, because the Return key below opens a modal dialog and does not come
  // back until that dialog is closed. This function runs inside it.
  automation::WhenIdle([] {
    HWND d = automation::WaitForWindow(u"Color");
    ASSERT_NE(d, nullptr);
    HWND blue = automation::FindControlById(d, COLOR_BLUE);
    automation::Click(blue);
    // Selects the old blue value, 79, so that typing replaces it instead of adding digits to it.
    automation::PressKey('A', automation::kControl);
    automation::Type(u"200");
    automation::PressKey(VK_RETURN);
  });
  ClickPicker();
  automation::PressKey(VK_LEFT);    // from nothing to the box
  automation::PressKey(VK_RETURN);  // opens the dialog
  EXPECT_EQ(Popup(), nullptr);
  const std::string start = Hex(RGB(0x2F, 0x4F, 0x4F)), chosen = Hex(RGB(0x2F, 0x4F, 200));
  // Close already carries the chosen colour, so the colour dialog has finished by then. The one
  // track before it is the box reporting the starting colour.
  EXPECT_EQ(dialog.messages, (Lines{"open " + start + " 1001", "track " + start + " 1001", "close " + chosen + " 1001",
                                    "accept " + chosen + " 1001", "track " + chosen + " 1001"}));
  EXPECT_EQ(picker->GetColor(), RGB(0x2F, 0x4F, 200));
}

TEST_F(ColorPickerTest, TheClickIsTheButtonsOwn) {
  Bind(80, 20);
  ClickPicker();
  automation::PressKey(VK_ESCAPE);
  // rfind with position 0 tests only the beginning of the line. A "command" line would mean that
  // the click had reached the parent as an ordinary button click.
  for (const std::string& m : dialog.messages) EXPECT_EQ(m.rfind("command", 0), std::string::npos) << m;
  // Space on the focused button opens it as well.
  dialog.messages.clear();
  picker->SetFocus();
  // The keyboard path must end in the same pick as the mouse, so the first message is again
  // "open".
  automation::PressKey(VK_SPACE);
  ASSERT_NE(Popup(), nullptr);
  automation::PressKey(VK_ESCAPE);
  EXPECT_EQ(dialog.messages.front(), "open " + Hex(picker->GetColor()) + " 1001");
}

TEST_F(ColorPickerTest, WhenThePopupCannotBeMadeThePickEndsAtOnce) {
  Bind(80, 20);
  picker->SetColor(RGB(9, 9, 9));
  // Setting the quota to the present number of windows makes the next creation fail, which is the
  // popup's.
  QsSetWindowQuota(QsWindowCount());
  ClickPicker();
  EXPECT_EQ(Popup(), nullptr);
  // The parent still gets a complete sequence, open to cancel, all with the unchanged colour, so a
  // parent that keeps state between open and close is not left waiting.
  EXPECT_EQ(dialog.messages, (Lines{"open #090909 1001", "close #090909 1001", "cancel #090909 1001"}));
  TestSurface normal(16, 16);
  ClassicArrow(normal, 0);
  EXPECT_TRUE(ArrowLooksLike(normal)) << "not left pressed";
  // Zero lifts the limit again, which lets the second click show that the failed pick left nothing
  // behind.
  QsSetWindowQuota(0);
  ClickPicker();
  EXPECT_NE(Popup(), nullptr) << "the next click works";
  automation::PressKey(VK_ESCAPE);
}

TEST_F(ColorPickerTest, WithoutAParentNothingIsSent) {
  picker = new CColorPicker;
  // A top-level button has no parent to report to, so the whole pick has to run without a
  // receiver.
  ASSERT_TRUE(picker->CreateEx(0, u"Button", u"", WS_POPUP | WS_VISIBLE | BS_OWNERDRAW, 500, 500, 60, 20, nullptr,
                               nullptr));
  picker->SetColor(RGB(0, 0, 0x80));
  ClickPicker();
  ASSERT_NE(Popup(), nullptr);
  // Nothing is highlighted, so Return accepts the starting colour. The recorder window exists but
  // is not the parent, and its empty list shows that no message went astray.
  automation::PressKey(VK_RETURN);
  EXPECT_EQ(picker->GetColor(), RGB(0, 0, 0x80));
  EXPECT_TRUE(dialog.messages.empty());
}

}  // namespace
