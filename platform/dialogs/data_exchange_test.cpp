#include "platform/testing/dialog_test_support.h"
#include "platform/testing/test_support.h"

#include <climits>
#include <string>

using namespace qs::automation;

namespace {

class ExchangeDialog : public CDialog {
 public:
  explicit ExchangeDialog(CWnd* parent) : CDialog(IDD_SAMPLE, parent) {}

  CString m_strName = u"Ada";
  int m_nCount = 7;
  int m_nKind = 1;
  CWnd m_add;
  int m_missingId = 0;  // a control the exchange names that the template lacks

  // The order matters to the tests: name, count, then kind. A bad count therefore leaves the name
  // saved and the kind untouched.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_ADD, m_add);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    DDX_CBIndex(pDX, IDC_KIND, m_nKind);
    if (m_missingId != 0) DDX_Text(pDX, m_missingId, m_strName);
  }
};

using DataExchange = qs::testing::DialogTest;

TEST_F(DataExchange, LoadsTheControlsAndSavesWhatTheUserChanged) {
  ExchangeDialog dialog(Owner());
  WhenIdle([&] {
    HWND box = FindTopLevel(u"Sample");
    EXPECT_EQ(WindowText(GetDlgItem(box, IDC_NAME)), CString(u"Ada"));
    EXPECT_EQ(WindowText(GetDlgItem(box, IDC_COUNT)), CString(u"7"));
    EXPECT_EQ(SendMessageW(GetDlgItem(box, IDC_KIND), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(dialog.m_add.m_hWnd, GetDlgItem(box, IDC_ADD)) << "attached on the first exchange";
    EXPECT_EQ(CWnd::FromHandlePermanent(GetDlgItem(box, IDC_ADD)), &dialog.m_add);
    PressAlt(u'n');  // selects the name
    Type(u"Grace");
    PressAlt(u'c');
    Type(u"-12");
    PressAlt(u'k');
    // The list starts at index 1, so one step down selects index 2.
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_strName, CString(u"Grace"));
  EXPECT_EQ(dialog.m_nCount, -12);
  EXPECT_EQ(dialog.m_nKind, 2);
  EXPECT_EQ(dialog.m_add.m_hWnd, nullptr) << "the control went with the dialog";
}

TEST_F(DataExchange, AWholeNumberIsDecimalWithBlanksAroundAndFitsAnInt) {
  struct Case {
    const char16_t* typed;
    bool good;
    int value;
  };
  const Case cases[] = {
      {u"42", true, 42},
      {u" -7 ", true, -7},
      {u"+3", true, 3},
      {u"007", true, 7},
      {u"2147483647", true, INT_MAX},
      {u"-2147483648", true, INT_MIN},
      {u"", false, 0},
      {u" ", false, 0},
      {u"-", false, 0},
      {u"12a", false, 0},
      {u"1.5", false, 0},
      {u"1 000", false, 0},
      {u"2147483648", false, 0},
      {u"-2147483649", false, 0},
  };
  // A fresh dialog per case puts the members back to "Ada", 7 and 1, the values the failure checks
  // compare with.
  for (const Case& c : cases) {
    const std::string what = CString(c.typed).ToUtf8();
    ExchangeDialog dialog(Owner());
    CString prompt;
    bool ownerDisabled = false;
    int focusAfter = 0;
    DWORD selection = 0;
    WhenIdle([&] {
      HWND box = FindTopLevel(u"Sample");
      PressAlt(u'n');
      Type(u"Changed");
      PressAlt(u'c');
      // Typing replaces the selected "7". An empty text types nothing and would leave the 7 in
      // place, so that case deletes the selection instead.
      if (c.typed[0] != 0) {
        Type(c.typed);
      } else {
        PressKey(VK_DELETE);
      }
      if (!c.good) {
        // The prompt comes up over the dialog; the user reads it and presses OK.
        WhenIdle([&] {
          HWND message = ActiveTopLevel();
          prompt = WindowText(FindControlById(message, 0xFFFF));
          ownerDisabled = !IsWindowEnabled(box);
          PressKey(VK_RETURN);
        });
      }
      // For a bad number this brings up the prompt, which waits for an answer; the script that
      // answers it has to be queued first.
      PressKey(VK_RETURN);
      if (!c.good) {
        EXPECT_TRUE(IsWindowVisible(box)) << what << ": the dialog stays";
        focusAfter = GetDlgCtrlID(GetFocus());
        selection = static_cast<DWORD>(SendMessageW(GetFocus(), EM_GETSEL, 0, 0));
        // Escape leaves without another save, so the members checked after DoModal are what the
        // failed exchange left.
        PressKey(VK_ESCAPE);
      }
    });
    const INT_PTR result = dialog.DoModal();
    if (c.good) {
      EXPECT_EQ(result, IDOK) << what;
      EXPECT_EQ(dialog.m_nCount, c.value) << what;
    } else {
      EXPECT_EQ(result, IDCANCEL) << what;
      EXPECT_EQ(prompt, CString(u"Please enter an integer.")) << what;
      EXPECT_TRUE(ownerDisabled) << what << ": the prompt is modal on the dialog";
      EXPECT_EQ(focusAfter, IDC_COUNT) << what << ": the focus goes back to the bad box";
      const int length = CString(c.typed).GetLength();
      // EM_GETSEL packs the start into the low word and the end into the high word; for "12a" that
      // is 0 and 3.
      EXPECT_EQ(selection, static_cast<DWORD>(MAKELONG(0, length))) << what << ": with its text selected";
      EXPECT_EQ(dialog.m_nCount, 7) << what;
      EXPECT_EQ(dialog.m_strName, CString(u"Changed")) << what << ": what came before was saved";
      EXPECT_EQ(dialog.m_nKind, 1) << what << ": what comes after was not";
    }
  }
}

TEST_F(DataExchange, AControlTheTemplateLacksIsAFaultThatLeavesNothingBehind) {
  ExchangeDialog dialog(Owner());
  dialog.m_missingId = 4242;
  // UpdateData catches CUserException alone, so this exception travels out of the initial exchange
  // and through DoModal.
  auto e = qs_test::CatchAs<CNotSupportedException>([&] { dialog.DoModal(); });
  EXPECT_NE(e, nullptr);
  // Leaving by exception must still destroy the half-opened window and enable the owner again.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_TRUE(IsWindowEnabled(OwnerHandle()));
}

}  // namespace
