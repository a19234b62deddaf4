#include "platform/testing/dialog_test_support.h"

#include "platform/commdlg/dialog_template_writer.h"

#include <functional>
#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::CloseBox;

namespace {

// Rectangles are compared as text, so one EXPECT_EQ covers the four edges and a failure prints
// them.
std::string Str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// A control's rectangle in its dialog's client coordinates.
RECT PlaceOf(HWND dialog, int id) {
  RECT r{0, 0, 0, 0};
  HWND control = GetDlgItem(dialog, id);
  GetWindowRect(control, &r);
  // A null source window means screen coordinates, which is what GetWindowRect returns; the RECT
  // is passed as its two corner points.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Takes the rectangle by value and converts the copy through the dialog's own base units, so the
// result holds for whatever font the dialog got.
RECT Units(HWND dialog, RECT r) {
  MapDialogRect(dialog, &r);
  return r;
}

// Gives 0 when no window of this thread has the focus, which matches none of the control ids
// expected here.
int FocusId() { return GetDlgCtrlID(GetFocus()); }

// The dialog most tests open. Its counters outlive the window, so they can still be read after
// DoModal has returned and m_hWnd is null.
class SampleDialog : public CDialog {
 public:
  explicit SampleDialog(CWnd* parent) : CDialog(IDD_SAMPLE, parent) {}

  int inits = 0;
  // -1 tells "OnInitDialog never ran" apart from an empty list, which would count 0.
  int itemsAtInit = -1;
  int adds = 0;
  int oks = 0;

  BOOL OnInitDialog() override {
    ++inits;
    // Counted before the base class runs, so the items can only have come from the template's data
    // and not from the base OnInitDialog.
    itemsAtInit = static_cast<int>(SendDlgItemMessage(IDC_KIND, CB_GETCOUNT));
    const BOOL result = CDialog::OnInitDialog();
    // A few rows, so a picture shows the list as it is used.
    CListCtrl items;
    if (items.Attach(::GetDlgItem(m_hWnd, IDC_ITEMS))) {
      items.InsertColumn(0, u"Image", LVCFMT_LEFT, 160);
      items.InsertColumn(1, u"Title", LVCFMT_LEFT, 120);
      items.InsertItem(0, u"C:\\pics\\beach.jpg");
      items.SetItemText(0, 1, u"Beach");
      items.InsertItem(1, u"C:\\pics\\hills.png");
      items.SetItemText(1, 1, u"Hills");
      // The local wrapper only borrows the list's window. Still attached when it goes out of
      // scope, its destructor would destroy the control.
      items.Detach();
    }
    return result;
  }
  void OnOK() override {
    // Counted first, because the base call ends the dialog. The count shows whether OK was really
    // taken, which the result alone would not tell for a dialog that stayed open.
    ++oks;
    CDialog::OnOK();
  }
  void OnAdd() { ++adds; }
  // The owner-drawn button shows a colour swatch.
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id != IDC_SWATCH) return CDialog::OnDrawItem(id, item);
    RECT r = item->rcItem;
    // BF_ADJUST shrinks r to the inside of the two-pixel edge, and the next step takes two more:
    // an item of 0,0,50,20 becomes 2,2,48,18 and then 4,4,46,16 for the colour.
    DrawEdge(item->hDC, &r, (item->itemState & ODS_SELECTED) != 0 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    InflateRect(&r, -2, -2);
    HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
    FillRect(item->hDC, &r, teal);
    // A brush is made for each drawing and FillRect does not keep it; without this the process
    // would lose one GDI object per repaint.
    DeleteObject(teal);
    if ((item->itemState & ODS_FOCUS) != 0) DrawFocusRect(item->hDC, &item->rcItem);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleDialog, CDialog)
  ON_BN_CLICKED(IDC_ADD, &SampleDialog::OnAdd)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

using Dialogs = qs::testing::DialogTest;

// One dialog is checked from its window class down to its pixels while it is up, then the OK click
// lets DoModal return and the owner's state is checked.
TEST_F(Dialogs, ATemplateBecomesADialogInItsOwnFontAndDialogUnits) {
  SampleDialog dialog(Owner());
  WhenIdle([&] {
    HWND box = FindTopLevel(u"Sample");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), CString(u"Sample"));
    WCHAR cls[16];
    GetClassNameW(box, cls, 16);
    EXPECT_EQ(CString(cls), CString(u"#32770"));
    EXPECT_EQ(GetParent(box), OwnerHandle()) << "owned by the parent's window";
    EXPECT_FALSE(IsWindowEnabled(OwnerHandle())) << "the owner is disabled while the dialog is up";
    EXPECT_NE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);

    // "MS Shell Dlg" with DS_FIXEDSYS is the shell's newer dialog face, 8 points on the screen.
    auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(CString(lf.lfFaceName), CString(u"MS Shell Dlg 2"));
    EXPECT_EQ(lf.lfHeight, -MulDiv(8, GetDeviceCaps(nullptr, LOGPIXELSY), 72));
    for (int id : {IDC_NAME, IDC_COUNT, IDC_KIND, IDC_ADD, IDOK}) {
      EXPECT_EQ(SendMessageW(GetDlgItem(box, id), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font)) << id;
    }

    // Dialog units from that font's base units.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE letters{};
    // The base units are worked out again here with plain GDI calls, so the expected places do not
    // rest on the conversion being tested.
    GetTextExtentPoint32W(dc, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    const int baseX = (letters.cx / 26 + 1) / 2, baseY = tm.tmHeight;
    // With base units of 6 by 13 this would be 84,26,279,46: 56 * 6 / 4 = 84, 16 * 13 / 8 = 26,
    // 186 * 6 / 4 = 279, and 28 * 13 / 8 = 45.5 rounded up.
    EXPECT_EQ(Str(PlaceOf(box, IDC_NAME)), Str(RECT{MulDiv(56, baseX, 4), MulDiv(16, baseY, 8),
                                                    MulDiv(186, baseX, 4), MulDiv(28, baseY, 8)}));
    EXPECT_EQ(Str(PlaceOf(box, IDCANCEL)), Str(Units(box, RECT{206, 150, 256, 164})));
    RECT client;
    GetClientRect(box, &client);
    EXPECT_EQ(Str(client), Str(Units(box, RECT{0, 0, 262, 172})));

    // A bordered control is sunken instead.
    HWND name = GetDlgItem(box, IDC_NAME);
    EXPECT_EQ(GetWindowLongPtrW(name, GWL_STYLE) & WS_BORDER, 0);
    EXPECT_NE(GetWindowLongPtrW(name, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);

    // Centred on the owner.
    RECT mine, owner;
    GetWindowRect(box, &mine);
    GetWindowRect(OwnerHandle(), &owner);
    // Left plus right is twice the centre, which avoids a division. The slack of 1 is for an odd
    // difference in size: a 400 wide dialog on an owner from 0 to 801 starts at 200, so the sums
    // are 800 and 801.
    EXPECT_LE(std::abs((mine.left + mine.right) - (owner.left + owner.right)), 1);
    EXPECT_LE(std::abs((mine.top + mine.bottom) - (owner.top + owner.bottom)), 1);

    // The focused box repaints at once as the dialog opens; the dialog's own
    // first paint must not cover it: its sunken edge is there.
    RECT edge;
    GetWindowRect(name, &edge);
    RECT window;
    GetWindowRect(box, &window);
    const qs::testing::Picture picture(box);
    // The picture starts at the window's corner, so screen positions lose the window's origin.
    // Right and bottom lie just outside the control, hence the 1 taken off for the opposite
    // corner.
    EXPECT_EQ(picture.At(edge.left - window.left, edge.top - window.top), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(picture.At(edge.right - 1 - window.left, edge.bottom - 1 - window.top),
              GetSysColor(COLOR_BTNHIGHLIGHT));

    qs::testing::SaveShot(box, "dialog_sample.png");
    Click(FindControl(box, u"OK"));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.inits, 1);
  EXPECT_EQ(dialog.itemsAtInit, 3) << "the template's list items are there before WM_INITDIALOG";
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_TRUE(IsWindowEnabled(OwnerHandle()));
  EXPECT_EQ(GetActiveWindow(), OwnerHandle()) << "the activation goes back to the owner";
}

TEST_F(Dialogs, TabAndShiftTabWalkTheTabStopsInTemplateOrder) {
  SampleDialog dialog(Owner());
  // Labels and the up-down control are no tab stops.
  const std::vector<int> stops = {IDC_NAME, IDC_ADD, IDC_SWATCH, IDC_COUNT, IDC_KIND, IDC_ITEMS, IDOK, IDCANCEL};
  std::vector<int> forward, backward;
  WhenIdle([&] {
    EXPECT_EQ(FocusId(), IDC_NAME) << "the first tab stop has the focus";
    // As many Tabs as there are stops go once round and end on IDC_NAME again, so the backward
    // walk starts from the same place.
    for (size_t i = 0; i < stops.size(); ++i) {
      PressKey(VK_TAB);
      forward.push_back(FocusId());
    }
    for (size_t i = 0; i < stops.size(); ++i) {
      PressKey(VK_TAB, kShift);
      backward.push_back(FocusId());
    }
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  std::vector<int> wantForward(stops.begin() + 1, stops.end());
  wantForward.push_back(stops.front());  // round to the first again
  EXPECT_EQ(forward, wantForward);
  // The first Shift+Tab wraps from IDC_NAME to IDCANCEL and the last one arrives back at IDC_NAME,
  // which is the list of stops read from its end.
  EXPECT_EQ(backward, std::vector<int>(stops.rbegin(), stops.rend()));
}

TEST_F(Dialogs, MnemonicsFocusTheLabelledControlOrPressTheButton) {
  SampleDialog dialog(Owner());
  // One input with the state expected after it: the control that has the focus and the total of
  // Add presses so far.
  struct Step {
    const char* what;
    std::function<void()> act;
    int focus;
    int adds;
  };
  // The steps share one dialog, so their order matters: each starts from the focus the one before
  // left, and adds runs on from 0 to 3.
  WhenIdle([&] {
    HWND box = FindTopLevel(u"Sample");
    const Step steps[] = {
        {"Alt+C: the label gives the focus to its box", [] { PressAlt(u'c'); }, IDC_COUNT, 0},
        {"Alt+K: to the list after its label", [] { PressAlt(u'k'); }, IDC_KIND, 0},
        {"Alt+N", [] { PressAlt(u'n'); }, IDC_NAME, 0},
        {"Alt+A presses Add; the focus stays", [] { PressAlt(u'a'); }, IDC_NAME, 1},
        {"Alt+X marks nothing", [] { PressAlt(u'x'); }, IDC_NAME, 1},
        {"a in an edit box is typed", [] { Type(u"a"); }, IDC_NAME, 1},
        {"back to OK", [] { PressKey(VK_TAB, kShift); PressKey(VK_TAB, kShift); }, IDOK, 1},
        {"a on a button presses Add", [] { Type(u"a"); }, IDOK, 2},
        {"A on a button too", [] { Type(u"A"); }, IDOK, 3},
    };
    for (const Step& s : steps) {
      s.act();
      EXPECT_EQ(FocusId(), s.focus) << s.what;
      EXPECT_EQ(dialog.adds, s.adds) << s.what;
    }
    // A single "a" shows that neither the Alt letters nor the letters typed while OK had the focus
    // ended up in the edit box.
    EXPECT_EQ(WindowText(GetDlgItem(box, IDC_NAME)), CString(u"a"));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(Dialogs, ReturnPressesTheDefaultOrFocusedButtonAndEscapeOrTheCloseBoxCancel) {
  // The result alone can't tell what a key did, since several cases end with Escape; adds and oks
  // say which handler ran on the way.
  struct Case {
    const char* what;
    std::function<void(HWND)> act;
    INT_PTR result;
    int adds;
    int oks;
  };
  const Case cases[] = {
      {"Return in an edit box is OK", [](HWND) { PressKey(VK_RETURN); }, IDOK, 0, 1},
      {"Return on a push button presses it",
       [](HWND) {
         // The focus starts on IDC_NAME, so one Tab reaches Add. Pressing Add does not close the
         // dialog, which is why Escape follows and the result is IDCANCEL.
         PressKey(VK_TAB);
         EXPECT_EQ(FocusId(), IDC_ADD);
         PressKey(VK_RETURN);
         PressKey(VK_ESCAPE);
       },
       IDCANCEL, 1, 0},
      {"Return with the default button disabled does nothing",
       [](HWND box) {
         // Return still resolves to IDOK here, finds the button disabled and stops, so the dialog
         // must still be up and oks stay 0.
         EnableWindow(GetDlgItem(box, IDOK), FALSE);
         PressKey(VK_RETURN);
         EXPECT_TRUE(IsWindowVisible(box));
         PressKey(VK_ESCAPE);
       },
       IDCANCEL, 0, 0},
      {"Escape is Cancel", [](HWND) { PressKey(VK_ESCAPE); }, IDCANCEL, 0, 0},
      {"Escape and Return on an open list are the list's",
       [](HWND box) {
         HWND kind = GetDlgItem(box, IDC_KIND);
         PressAlt(u'k');
         PressKey(VK_F4);
         // The list has to be open before Escape is sent: a closed list would leave the key to the
         // dialog, which would cancel at once. The same holds for Return after the second F4.
         EXPECT_TRUE(SendMessageW(kind, CB_GETDROPPEDSTATE, 0, 0));
         PressKey(VK_ESCAPE);
         EXPECT_FALSE(SendMessageW(kind, CB_GETDROPPEDSTATE, 0, 0));
         EXPECT_TRUE(IsWindowVisible(box));
         PressKey(VK_F4);
         PressKey(VK_RETURN);
         EXPECT_TRUE(IsWindowVisible(box));
         // With the list closed again, Escape now reaches the dialog and ends it.
         PressKey(VK_ESCAPE);
       },
       IDCANCEL, 0, 0},
      {"the close box is Cancel", [](HWND box) { Click(CloseBox(box)); }, IDCANCEL, 0, 0},
  };
  for (const Case& c : cases) {
    SampleDialog dialog(Owner());
    // Each case gets a fresh dialog, and its window is looked up when the script runs, because it
    // does not exist yet when the script is queued.
    WhenIdle([&] { c.act(FindTopLevel(u"Sample")); });
    EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    EXPECT_EQ(dialog.adds, c.adds) << c.what;
    EXPECT_EQ(dialog.oks, c.oks) << c.what;
    EXPECT_EQ(FindTopLevel(u"Sample"), nullptr) << c.what;
  }
}

TEST_F(Dialogs, ArrowsMoveWithinAGroupPassingOverItsLabels) {
  // OK and Cancel share a group with the label "Right" before them.
  SampleDialog dialog(Owner());
  std::vector<int> seen;
  WhenIdle([&] {
    // Backwards from IDC_NAME the first step wraps to Cancel and the second reaches OK.
    PressKey(VK_TAB, kShift);
    PressKey(VK_TAB, kShift);  // OK
    for (UINT key : {VK_RIGHT, VK_LEFT, VK_LEFT, VK_DOWN, VK_UP}) {
      PressKey(key);
      seen.push_back(FocusId());
    }
    PressAlt(u'n');
    PressKey(VK_LEFT);  // the edit box keeps its arrows
    seen.push_back(FocusId());
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // From OK, Right gives Cancel and Left gives OK. Left again passes the label and wraps to
  // Cancel, Down wraps to OK, and Up passes the label to Cancel once more. IDC_NAME is the edit
  // box that kept its arrow.
  EXPECT_EQ(seen, (std::vector<int>{IDCANCEL, IDOK, IDCANCEL, IDOK, IDCANCEL, IDC_NAME}));
}

TEST_F(Dialogs, TheFocusedPushButtonLooksLikeTheDefault) {
  SampleDialog dialog(Owner());
  // The low four bits of a button's style are its type, and 1 is BS_DEFPUSHBUTTON. The other style
  // bits must be masked off, or the comparison would fail on WS_TABSTOP and the like.
  auto isDefault = [](HWND box, int id) { return (GetWindowLongPtrW(GetDlgItem(box, id), GWL_STYLE) & 0xF) == 1; };
  WhenIdle([&] {
    HWND box = FindTopLevel(u"Sample");
    EXPECT_TRUE(isDefault(box, IDOK));
    PressKey(VK_TAB);  // to Add
    EXPECT_TRUE(isDefault(box, IDC_ADD));
    EXPECT_FALSE(isDefault(box, IDOK));
    PressKey(VK_TAB);  // to the owner-drawn Swatch, which stays what it is
    EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(box, IDC_SWATCH), GWL_STYLE) & 0xF, 0xB);
    // The owner-drawn button does not count as a push button, so the look goes back to the button
    // of the default id.
    EXPECT_TRUE(isDefault(box, IDOK));
    EXPECT_FALSE(isDefault(box, IDC_ADD));
    Click(GetDlgItem(box, IDC_NAME));
    EXPECT_TRUE(isDefault(box, IDOK));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(Dialogs, OnInitDialogMayPutTheFocusElsewhere) {
  struct CountFirst : SampleDialog {
    using SampleDialog::SampleDialog;
    BOOL OnInitDialog() override {
      SampleDialog::OnInitDialog();
      GotoDlgCtrl(GetDlgItem(IDC_COUNT));
      // FALSE says the focus is already placed. The base result, dropped above, could have had it
      // moved to the first tab stop.
      return FALSE;
    }
  } dialog(Owner());
  int focus = 0;
  WhenIdle([&] {
    // Read before Escape, since the focus leaves the control once the dialog is gone; the check
    // itself waits until DoModal is back.
    focus = FocusId();
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(focus, IDC_COUNT);
}

TEST_F(Dialogs, WithoutAFontOfItsOwnADialogMeasuresInTheSystemFont) {
  CDialog dialog(IDD_SYSTEM_FONT, Owner());
  WhenIdle([&] {
    HWND box = FindTopLevel(u"Plain");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(SendMessageW(box, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(GetStockObject(SYSTEM_FONT)));
    // Width is in the low word and height in the high word. They hold for this dialog only because
    // it uses the system font; a dialog with its own font needs MapDialogRect.
    const LONG base = GetDialogBaseUnits();
    EXPECT_EQ(Str(PlaceOf(box, IDOK)), Str(RECT{MulDiv(4, LOWORD(base), 4), MulDiv(4, HIWORD(base), 8),
                                                MulDiv(44, LOWORD(base), 4), MulDiv(18, HIWORD(base), 8)}));
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK) << "the template is not visible: the loop shows it";
}

TEST_F(Dialogs, AMissingTemplateOpensNothing) {
  // No script is queued, so DoModal has to return by itself. The owner is checked too, because a
  // failed start must not leave it disabled.
  CDialog dialog(4242, Owner());
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(IsWindowEnabled(OwnerHandle()));
}

TEST_F(Dialogs, AModelessDialogTakesTheDialogKeysInTheMainLoop) {
  SampleDialog dialog(Owner());
  // Create returns while the dialog is still up, so the test goes on in its own code and needs no
  // WhenIdle; pumping lets the pending messages settle before the focus is read.
  ASSERT_TRUE(dialog.Create(IDD_SAMPLE, Owner()));
  PumpUntilIdle();
  EXPECT_TRUE(IsWindowEnabled(OwnerHandle())) << "a modeless dialog leaves its owner alone";
  EXPECT_EQ(FocusId(), IDC_NAME);
  PressKey(VK_TAB);
  EXPECT_EQ(FocusId(), IDC_ADD);
  PressAlt(u'a');
  EXPECT_EQ(dialog.adds, 1);
  // Nothing else ends a modeless dialog here, so its window is destroyed while the object is still
  // alive.
  dialog.DestroyWindow();
}

}  // namespace

namespace {

// A dialog procedure as a program without the class library writes one.
struct ProcLog {
  LPARAM initParam = 0;
  int initFocus = 0;  // the control WM_INITDIALOG names for the focus
  int commands = 0;
};

INT_PTR CALLBACK TestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The log's address is kept in the window, so later messages find it without a global.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    reinterpret_cast<ProcLog*>(lParam)->initParam = lParam;
    reinterpret_cast<ProcLog*>(lParam)->initFocus = GetDlgCtrlID(reinterpret_cast<HWND>(wParam));
    return TRUE;
  }
  // Null for messages that come before WM_INITDIALOG has stored the address, such as WM_SETFONT,
  // hence the test below.
  auto* log = reinterpret_cast<ProcLog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  const int id = LOWORD(static_cast<DWORD>(wParam));
  if (message == WM_COMMAND && log != nullptr && (id == IDOK || id == IDCANCEL)) {
    ++log->commands;
    // 42 differs from IDOK, so getting it back proves the result came from EndDialog and not from
    // the button's id.
    EndDialog(dialog, id == IDOK ? 42 : IDCANCEL);
    return TRUE;
  }
  if (message == WM_USER + 5) {
    // TRUE only says the message was handled; the sender gets the 77 stored here.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 77);
    return TRUE;
  }
  return FALSE;
}

TEST_F(Dialogs, ATemplateInMemoryRunsWithADialogProcedure) {
  qs::commdlg::DialogTemplateWriter t(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME, u"Procedure",
                                      120, 50);
  // Items carry WS_VISIBLE as the resource compiler writes them.
  t.Add(u"Edit", u"", 10, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 6, 6, 108, 12);
  t.Add(u"Button", u"OK", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 6, 28, 50, 14);
  t.Add(u"Button", u"Cancel", IDCANCEL, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 64, 28, 50, 14);
  // The same template is run twice, once ended by Return and once by Escape, each with a new log.
  for (const auto& [key, result] : {std::pair<UINT, INT_PTR>{VK_RETURN, 42}, {VK_ESCAPE, IDCANCEL}}) {
    ProcLog log;
    // The key is copied into a capture of its own, because before C++20 a lambda cannot capture a
    // structured binding directly.
    WhenIdle([&, key = key] {
      HWND box = FindTopLevel(u"Procedure");
      ASSERT_NE(box, nullptr);
      EXPECT_FALSE(IsWindowEnabled(OwnerHandle()));
      EXPECT_EQ(FocusId(), 10);
      EXPECT_EQ(SendMessageW(box, WM_USER + 5, 0, 0), 77) << "a handled message's result is DWLP_MSGRESULT";
      PressKey(key);
    });
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Template(), OwnerHandle(), TestProc, reinterpret_cast<LPARAM>(&log)),
              result);
    EXPECT_EQ(log.initParam, reinterpret_cast<LPARAM>(&log));
    EXPECT_EQ(log.initFocus, 10) << "the first tab stop, though the dialog is not shown yet";
    // One key must give exactly one command, so a press handled twice would show here.
    EXPECT_EQ(log.commands, 1);
    EXPECT_TRUE(IsWindowEnabled(OwnerHandle()));
    EXPECT_EQ(FindTopLevel(u"Procedure"), nullptr);
  }
}

// A dialog stays on the work area (here the screen less a panel 30 pixels
// high at its bottom) where the program puts it: placed by its template
// below an owner near the screen's bottom, and moved there later; where the
// user drags it by its caption it goes, off the screen or not.
TEST_F(Dialogs, TheProgramKeepsADialogOnTheWorkAreaTheUserPutsItWhereHeLikes) {
  QsSetSystemMetric(SM_CXSCREEN, 800);
  QsSetSystemMetric(SM_CYSCREEN, 600);
  const RECT work{0, 0, 800, 570};
  QsSetWorkArea(&work);
  HWND low = qs::testing::MakeTop(u"Low owner", RECT{650, 450, 790, 590}, WS_POPUP | WS_VISIBLE | WS_CAPTION);
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT;
  t.x = 20;  // from the owner's client area
  t.y = 20;
  t.cx = 120;
  t.cy = 50;
  t.title = u"Placed";
  t.hasFont = true;
  t.pointSize = 8;
  t.weight = FW_NORMAL;
  t.faceName = u"MS Shell Dlg";
  DialogItemTemplate ok;
  ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
  ok.x = 6;
  ok.y = 28;
  ok.cx = 50;
  ok.cy = 14;
  ok.id = IDOK;
  ok.windowClass.isNumber = true;
  ok.windowClass.number = QS_DLG_CLASS_BUTTON;
  ok.title.text = u"OK";
  t.items.push_back(ok);
  CDialog dialog;
  dialog.InitModalIndirect(t, CWnd::FromHandle(low));
  RECT created{}, moved{}, grown{}, dragged{};
  WhenIdle([&] {
    HWND box = FindTopLevel(u"Placed");
    ASSERT_NE(box, nullptr);
    GetWindowRect(box, &created);
    MoveWindow(box, 700, 560, created.right - created.left, created.bottom - created.top, TRUE);
    GetWindowRect(box, &moved);
    SetWindowPos(box, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(box, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(box, &grown);
    SetWindowPos(box, nullptr, 100, 100, created.right - created.left, created.bottom - created.top, SWP_NOZORDER);
    Advance(1000);
    Drag(POINT{160, 108}, POINT{160, 560});  // by the caption, far down
    GetWindowRect(box, &dragged);
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const int width = created.right - created.left, height = created.bottom - created.top;
  EXPECT_EQ(created.right, 800) << "placed below and right of the owner's client area, pulled onto the work area";
  EXPECT_EQ(created.bottom, 570);
  EXPECT_EQ(moved.left, 800 - width) << "moved by the program: kept on the work area";
  EXPECT_EQ(moved.top, 570 - height);
  EXPECT_EQ(grown.left, 0) << "larger than the work area: its top-left corner on it";
  EXPECT_EQ(grown.top, 0);
  EXPECT_EQ(dragged.top, 100 + 452) << "the user's drag goes where the pointer went";
  EXPECT_GT(dragged.bottom, 600);
  DestroyWindow(low);
}

}  // namespace
