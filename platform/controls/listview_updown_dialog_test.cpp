// The list view and the up-down control in a dialog made from a template,
// driven through the dialog manager: the dialog's font, its keys, the spin
// taking the edit box before it as its buddy.
#include "platform/testing/dialog_test_support.h"

#include <vector>

using namespace qs::automation;

namespace {

class InADialog : public qs::testing::DialogTest {};

TEST_F(InADialog, TheListAndTheSpinWorkWithTheDialogsFontAndKeys) {
  CDialog dialog(IDD_SAMPLE, Owner());
  ASSERT_TRUE(dialog.Create(IDD_SAMPLE, Owner()));
  PumpUntilIdle();
  HWND count = dialog.GetDlgItem(IDC_COUNT)->GetSafeHwnd();
  CSpinButtonCtrl spin;
  CListCtrl items;
  ASSERT_TRUE(spin.SubclassDlgItem(IDC_COUNT_SPIN, &dialog));
  ASSERT_TRUE(items.SubclassDlgItem(IDC_ITEMS, &dialog));

  // The spin sits at the right edge of its edit box, as high as it.
  EXPECT_EQ(spin.GetBuddy()->GetSafeHwnd(), count);
  CRect edit, arrows;
  ::GetWindowRect(count, &edit);
  spin.GetWindowRect(&arrows);
  EXPECT_EQ(arrows.left, edit.right);
  EXPECT_EQ(arrows.top, edit.top);
  EXPECT_EQ(arrows.Height(), edit.Height());
  EXPECT_EQ(WindowText(count), CString(u"0"));

  // Up and Down in the edit box step the number; the dialog leaves them to it.
  spin.SetRange32(0, 10);
  Click(count);
  PressKey(VK_UP);
  PressKey(VK_UP);
  EXPECT_EQ(WindowText(count), CString(u"2"));
  EXPECT_EQ(GetFocus(), count);

  // The list draws in the dialog's font, and its arrows are its own.
  EXPECT_EQ(items.SendMessage(WM_GETFONT), dialog.SendMessage(WM_GETFONT));
  CRect client;
  items.GetClientRect(&client);
  items.InsertColumn(0, u"Image", LVCFMT_LEFT, client.Width() / 2);
  items.InsertColumn(1, u"Thumbnail", LVCFMT_LEFT, client.Width() / 2);
  for (int i = 0; i < 3; ++i) items.InsertItem(i, u"picture.jpg");
  CRect row;
  items.GetItemRect(0, &row, LVIR_BOUNDS);
  Click(items, POINT{row.left + 20, row.CenterPoint().y});  // on the first column: no full-row selection here
  PressKey(VK_DOWN);
  PressKey(VK_DOWN, kShift);
  EXPECT_EQ(GetFocus(), items.GetSafeHwnd());
  EXPECT_EQ(items.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(items.GetSelectedCount(), 2u);
  qs::testing::Shot(dialog, "dialog_list_and_spin");

  // Tab leaves the list for the next control.
  PressKey(VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
  spin.UnsubclassWindow();
  items.UnsubclassWindow();
  dialog.DestroyWindow();
}

}  // namespace
