/*
 * Drives a real modal property sheet with synthetic input and checks what its two pages are told,
 * what their members hold and how the sheet closes. DoModal blocks, so a test queues its input and
 * checks with WhenIdle first; the callback then runs inside the modal loop and has to end by
 * closing the sheet, or DoModal would not return. Both pages write to one log, which therefore
 * shows the order of calls across pages as well as within one. Results, members and the full log
 * are compared after DoModal returns.
 */
#include "platform/testing/dialog_test_support.h"

#include <functional>
#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::ButtonTexts;

namespace {

using Lines = std::vector<std::string>;

// A page that says what the sheet does to it.
class LoggingPage : public CPropertyPage {
 public:
  LoggingPage(UINT id, const char* name, Lines* log) : CPropertyPage(id), m_name(name), m_log(log) {}

  BOOL OnInitDialog() override {
    Note("init");
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    Note("setactive");
    return CPropertyPage::OnSetActive();
  }
  // The base runs first because its answer picks the log line: it moves the controls into the
  // members and returns FALSE when a value does not parse. The other overrides log before they
  // pass the call on.
  BOOL OnKillActive() override {
    const BOOL ok = CPropertyPage::OnKillActive();
    Note(ok ? "killactive" : "killactive refused");
    return ok;
  }
  // Nothing has to be saved here. The logs expected below show a successful OnKillActive ahead of
  // the page's OnOK, so the members are already up to date.
  void OnOK() override { Note("ok"); }
  void OnCancel() override { Note("cancel"); }
  // As the module's pages do: a look at the notification, then the platform's handling.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The base call below runs whether or not the line was logged, so watching for Help does not
    // alter how a notification is handled.
    if (header != nullptr && header->code == PSN_HELP) Note("help");
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
  }

 private:
  void Note(const char* what) { m_log->push_back(m_name + ":" + what); }
  std::string m_name;
  // Not owned. The pages share the fixture's log, which must outlive them.
  Lines* m_log;
};

class TextPage : public LoggingPage {
 public:
  explicit TextPage(Lines* log) : LoggingPage(IDD_PAGE_TEXT, "Text", log) {}
  CString m_strTitle = u"Holiday";
  int m_nAlign = 0;
  // Serves both directions: pDX decides whether the members fill the controls or the controls are
  // read back into the members.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
    DDX_CBIndex(pDX, IDC_ALIGN, m_nAlign);
  }
};

class NumbersPage : public LoggingPage {
 public:
  explicit NumbersPage(Lines* log) : LoggingPage(IDD_PAGE_NUMBERS, "Numbers", log) {}
  int m_nWidth = 640;
  int m_nHeight = 480;
  // An entry that is not an integer stops the exchange with a prompt, and OnKillActive then
  // returns FALSE. The width is read first, so a bad width leaves m_nHeight as it was.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_WIDTH, m_nWidth);
    DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
  }
};

class PropertySheets : public qs::testing::DialogTest {
 protected:
  // Declared ahead of the pages, so it is constructed before they get its address and destroyed
  // after them.
  Lines log;
  TextPage text{&log};
  NumbersPage numbers{&log};

  // As the module opens its sheet: Help and no Apply, Help on both pages.
  void Prepare(CPropertySheet& sheet) {
    // The sheet's flag gives it a Help button; each page's own flag decides whether that button is
    // enabled while the page is shown. All of them must be set before DoModal.
    sheet.m_psh.dwFlags |= PSH_HASHELP | PSH_NOAPPLYNOW;
    text.m_psp.dwFlags |= PSP_HASHELP;
    numbers.m_psp.dwFlags |= PSP_HASHELP;
    sheet.AddPage(&text);
    sheet.AddPage(&numbers);
  }
};

TEST_F(PropertySheets, OpensOnTheStartPageWithItsButtonsAndMakesPagesWhenFirstShown) {
  CPropertySheet sheet(u"Options", Owner(), 0);
  Prepare(sheet);
  // Changed after AddPage but before DoModal, and still expected to count: Help must turn grey on
  // the second page and come back on the first.
  numbers.m_psp.dwFlags &= ~PSP_HASHELP;
  WhenIdle([&] {
    HWND window = FindTopLevel(u"Options");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), CString(u"Options")) << "the caption as given";
    EXPECT_FALSE(IsWindowEnabled(OwnerHandle()));
    EXPECT_EQ(ButtonTexts(window), (std::vector<std::string>{"OK", "Cancel", "Help"}));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_TITLE) << "the page's first control has the focus";
    EXPECT_EQ(FindControlById(window, IDC_WIDTH), nullptr) << "the second page is made when first shown";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDHELP)));

    // Both pages fit in the page area, each measured in its own font.
    CRect area;
    ::GetWindowRect(text.m_hWnd, &area);
    // Dialog units become pixels in place, and as left is 0, right is then the width. The width is
    // tested in the first page's font and the height in the second's, so the area cannot be sized
    // from the opening page alone.
    RECT wide{0, 0, 220, 60};
    MapDialogRect(text.m_hWnd, &wide);
    EXPECT_GE(area.Width(), wide.right);
    PressKey(VK_TAB, kControl);
    // Has to hold before the lines below use numbers.m_hWnd, since that window does not exist
    // until the page is first shown.
    ASSERT_EQ(sheet.GetActiveIndex(), 1);
    RECT tall{0, 0, 160, 90};
    MapDialogRect(numbers.m_hWnd, &tall);
    EXPECT_GE(area.Height(), tall.bottom);
    CRect same;
    ::GetWindowRect(numbers.m_hWnd, &same);
    EXPECT_EQ(same, area) << "every page fills the same area";
    EXPECT_FALSE(IsWindowVisible(text.m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDHELP))) << "this page has no help";
    qs::testing::SaveShot(window, "property_sheet_numbers.png");

    PressKey(VK_TAB, kControl | kShift);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDHELP)));
    qs::testing::SaveShot(window, "property_sheet.png");
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(OwnerHandle()));
  // The page objects outlive their windows. Tests that loop rely on this to put the same two pages
  // into a fresh sheet on each pass.
  EXPECT_EQ(text.m_hWnd, nullptr);
  EXPECT_EQ(numbers.m_hWnd, nullptr);
}

TEST_F(PropertySheets, OpensOnTheStartPageGiven) {
  CPropertySheet sheet(u"Options", Owner(), 1);
  Prepare(sheet);
  WhenIdle([&] {
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_WIDTH);
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // The first page was never shown, so it has no lines at all, not even an "ok".
  EXPECT_EQ(log, (Lines{"Numbers:init", "Numbers:setactive", "Numbers:killactive", "Numbers:ok"}));
}

TEST_F(PropertySheets, ASheetWhosePageCannotOpenOpensNothing) {
  // No test dialog has this id, so the page's template cannot be found. No input is queued,
  // because the sheet is expected to fail before there is a loop to run it.
  CPropertyPage missing(4242);
  CPropertySheet sheet(u"Options", Owner());
  sheet.AddPage(&missing);
  EXPECT_EQ(sheet.DoModal(), -1);
  EXPECT_TRUE(IsWindowEnabled(OwnerHandle()));
  EXPECT_EQ(FindTopLevel(u"Options"), nullptr);
}

TEST_F(PropertySheets, ApplyWaitsForAChangeAndAppliesWithoutClosing) {
  CPropertySheet sheet(u"Options", Owner());
  // Added directly, not through Prepare, which would set PSH_NOAPPLYNOW and take the Apply button
  // away.
  sheet.AddPage(&text);
  sheet.AddPage(&numbers);
  WhenIdle([&] {
    HWND window = FindTopLevel(u"Options");
    EXPECT_EQ(ButtonTexts(window), (std::vector<std::string>{"OK", "Cancel", "&Apply"}));
    HWND apply = FindControl(window, u"Apply");
    EXPECT_FALSE(IsWindowEnabled(apply));
    text.SetModified();
    EXPECT_TRUE(IsWindowEnabled(apply));
    // Drops the lines from opening the sheet, so the comparison below holds just what Apply
    // causes.
    log.clear();
    Click(apply);
    EXPECT_EQ(log, (Lines{"Text:killactive", "Text:ok"}));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsWindowEnabled(apply));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheets, TellsThePagesWhatHappensInOrder) {
  struct Case {
    const char* what;
    std::function<void(HWND)> act;
    INT_PTR result;
    Lines log;
  };
  // The rules behind these logs: OK sends killactive to the shown page, then "ok" to the pages
  // made so far in sheet order, whichever is active. Cancelling sends "cancel" the same way but no
  // killactive.
  const Case cases[] = {
      {"OK at once: only the page shown is applied",
       [](HWND) { PressKey(VK_RETURN); },
       IDOK,
       {"Text:init", "Text:setactive", "Text:killactive", "Text:ok"}},
      {"to the second page, Help, then OK",
       [](HWND window) {
         PressKey(VK_TAB, kControl);
         Click(FindControl(window, u"Help"));
         Click(FindControl(window, u"OK"));
       },
       IDOK,
       {"Text:init", "Text:setactive", "Text:killactive", "Numbers:init", "Numbers:setactive", "Numbers:help",
        "Numbers:killactive", "Text:ok", "Numbers:ok"}},
      {"back and forth: each page is made once",
       [](HWND) {
         PressKey(VK_TAB, kControl);
         PressKey(VK_TAB, kControl);
         PressKey(VK_ESCAPE);
       },
       IDCANCEL,
       {"Text:init", "Text:setactive", "Text:killactive", "Numbers:init", "Numbers:setactive", "Numbers:killactive",
        "Text:setactive", "Text:cancel", "Numbers:cancel"}},
      {"the close box cancels",
       [](HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); },
       IDCANCEL,
       {"Text:init", "Text:setactive", "Text:cancel"}},
  };
  for (const Case& c : cases) {
    log.clear();
    CPropertySheet sheet(u"Options", Owner());
    Prepare(sheet);
    WhenIdle([&] { c.act(FindTopLevel(u"Options")); });
    EXPECT_EQ(sheet.DoModal(), c.result) << c.what;
    EXPECT_EQ(log, c.log) << c.what;
  }
}

TEST_F(PropertySheets, AnIntegerThatDoesNotParseKeepsItsPageAndRefusesOK) {
  CPropertySheet sheet(u"Options", Owner());
  Prepare(sheet);
  int prompts = 0;
  // The prompt is modal and opens inside the next key press, which returns only once the prompt is
  // gone. The reply must therefore be queued before that key. Enter is pressed whatever the text
  // says, so a wrong message shows up as a wrong count and not as a hang.
  auto answerPrompt = [&] {
    WhenIdle([&] {
      HWND message = ActiveTopLevel();
      if (WindowText(FindControlById(message, 0xFFFF)).Compare(u"Please enter an integer.") == 0) ++prompts;
      PressKey(VK_RETURN);
    });
  };
  WhenIdle([&] {
    HWND window = FindTopLevel(u"Options");
    PressKey(VK_TAB, kControl);
    PressAlt(u'w');
    Type(u"wide");
    answerPrompt();
    PressKey(VK_TAB, kControl);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1) << "the page cannot be left";
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_WIDTH) << "the focus is in the bad box";

    answerPrompt();
    PressKey(VK_RETURN);  // OK
    EXPECT_EQ(prompts, 2);
    EXPECT_TRUE(IsWindowVisible(window)) << "OK is refused";
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_WIDTH);

    Type(u"800");  // over the selected bad text
    Click(FindControl(window, u"OK"));
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(numbers.m_nWidth, 800);
  EXPECT_EQ(numbers.m_nHeight, 480);
  // The two refusals are the attempt to change pages and the first OK. Neither page got an "ok"
  // from that OK: one refusal stops the sheet from applying any page.
  EXPECT_EQ(log, (Lines{"Text:init", "Text:setactive", "Text:killactive", "Numbers:init", "Numbers:setactive",
                        "Numbers:killactive refused", "Numbers:killactive refused", "Numbers:killactive", "Text:ok",
                        "Numbers:ok"}));
}

TEST_F(PropertySheets, LeavingAPageSavesItsMembersButOnlyOKAppliesThePages) {
  for (bool ok : {false, true}) {
    log.clear();
    // The pages belong to the fixture, and the cancelled pass has already left "Summer" and 1 in
    // the first one. Without this reset the second pass would start from its own expected values.
    text.m_strTitle = u"Holiday";
    text.m_nAlign = 0;
    numbers.m_nHeight = 480;
    CPropertySheet sheet(u"Options", Owner());
    Prepare(sheet);
    WhenIdle([&] {
      PressAlt(u't');
      Type(u"Summer");
      PressAlt(u'l');
      PressKey(VK_DOWN);
      PressKey(VK_TAB, kControl);
      PressAlt(u'h');
      Type(u"600");
      PressKey(ok ? VK_RETURN : VK_ESCAPE);
    });
    EXPECT_EQ(sheet.DoModal(), ok ? IDOK : IDCANCEL);
    // Leaving the first page saved it into its members either way (a caller
    // takes members only after IDOK); the page left open is saved by OK alone.
    EXPECT_EQ(text.m_strTitle, CString(u"Summer")) << ok;
    EXPECT_EQ(text.m_nAlign, 1) << ok;
    EXPECT_EQ(numbers.m_nHeight, ok ? 600 : 480) << ok;
    const Lines tail = ok ? Lines{"Numbers:killactive", "Text:ok", "Numbers:ok"} : Lines{"Text:cancel", "Numbers:cancel"};
    ASSERT_GE(log.size(), tail.size());
    // Only the closing lines differ between the passes, so only the end of the log is compared.
    // The size check above keeps the iterator from going before the beginning.
    EXPECT_EQ(Lines(log.end() - static_cast<long>(tail.size()), log.end()), tail) << ok;
  }
}

}  // namespace

namespace {

// The middle of a tab, on the screen.
POINT TabPoint(HWND tab, int index) {
  // The tab control reports the rectangle in its own client coordinates, while Click is given a
  // screen point. A tab from 2 to 42 across gives x = 22 before the conversion.
  RECT r{0, 0, 0, 0};
  SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(tab, &p);
  return p;
}

TEST_F(PropertySheets, ClickingATabSwitchesPagesUnlessThePageRefusesToGo) {
  CPropertySheet sheet(u"Options", Owner());
  Prepare(sheet);
  int prompts = 0;
  WhenIdle([&] {
    HWND window = FindTopLevel(u"Options");
    HWND tab = FindControlByClass(window, u"SysTabControl32");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(TabText(tab, i), CString(i == 0 ? u"Text" : u"Numbers")) << "the tab shows its template's caption";
    }
    // The page lies inside the tab control's raised frame and paints over
    // the tab's inside; the frame stays in sight around it.
    CRect frame, page, sheetRect;
    ::GetWindowRect(tab, &frame);
    ::GetWindowRect(text.m_hWnd, &page);
    ::GetWindowRect(window, &sheetRect);
    EXPECT_TRUE(frame.left < page.left && frame.top < page.top && page.right < frame.right && page.bottom < frame.bottom);
    // Screen positions become picture positions by subtracting the sheet's corner. The row lies 10
    // pixels below the page's top, clear of the frame's corners; right is exclusive, so the
    // frame's last column is right - 1.
    const int y = page.top + 10 - sheetRect.top;
    const qs::testing::Picture picture(window);
    EXPECT_EQ(picture.At(frame.left - sheetRect.left, y), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(picture.At(frame.right - 1 - sheetRect.left, y), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(picture.At(page.left + 2 - sheetRect.left, y), GetSysColor(COLOR_BTNFACE));

    Click(TabPoint(tab, 1));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1);
    PressAlt(u'h');
    Type(u"tall");
    // Queued before the click, because the click itself opens the prompt and does not return until
    // Enter has closed it.
    WhenIdle([&] {
      ++prompts;
      PressKey(VK_RETURN);
    });
    Click(TabPoint(tab, 0));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1) << "the page with bad data stays";
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1) << "and so does its tab";
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_HEIGHT);
    Type(u"300");
    // The same click that was refused now succeeds, as 300 parses. Leaving saves the height, so
    // the final OK on the first page still yields 300.
    Click(TabPoint(tab, 0));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(numbers.m_nHeight, 300);
}

}  // namespace
