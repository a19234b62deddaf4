// A colour picker on a dialog made from a template, bound and exchanged as
// the Style page binds its four: DDX_Control, then DDX_PickerColor.
#include "controls/color_picker.h"

#include "controls/color_popup.h"
#include "controls/controls_test_support.h"

#include <platform/controls/button.h>
#include <platform/dialogs/dialog.h>

#include <string>
#include <vector>

namespace {

using colour_test::Hex;
using colour_test::PickerMessageName;
using Lines = std::vector<std::string>;
namespace automation = qs::automation;

// The bound button's id comes back in lParam of each picker message, so the expected lines below
// end in 1040.
constexpr int kPickerId = 1040;
constexpr int kPlainId = 1041;

// Position and size are in dialog units, which are scaled by the dialog's font, not in pixels. The
// style is an ordinary push button: becoming owner-drawn is left to the picker when it is
// attached.
DialogItemTemplate Button(int id, const char16_t* text, short x, short y, short cx, short cy) {
  DialogItemTemplate item;
  item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  item.id = id;
  item.windowClass.isNumber = true;
  item.windowClass.number = QS_DLG_CLASS_BUTTON;
  item.title.text = text;
  return item;
}

DialogTemplate PickerDialog() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT;
  t.x = 10;
  t.y = 10;
  t.cx = 160;
  t.cy = 60;
  t.title = u"Colours";
  t.hasFont = true;
  t.pointSize = 8;
  t.weight = FW_NORMAL;
  t.faceName = u"MS Shell Dlg";
  t.items.push_back(Button(kPickerId, u"Caption colour", 7, 7, 60, 30));  // taller than a picker
  t.items.push_back(Button(kPlainId, u"Plain", 7, 40, 50, 14));
  t.items.push_back(Button(IDOK, u"OK", 103, 40, 50, 14));
  return t;
}

// The dialog records every picker message and every command its controls
// leave to it, in order.
class CPickerDialog : public CDialog {
 public:
  COLORREF m_clrCaption = RGB(0x80, 0x80, 0);
  COLORREF m_clrPlain = RGB(1, 1, 1);
  CColorPicker m_picker;
  Lines messages;

 protected:
  // The order matters: DDX_Control attaches m_picker to the button, and only then can
  // DDX_PickerColor find a picker under that id. The same function runs in both directions, with
  // pDX deciding whether members are loaded into the controls or saved from them.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kPickerId, m_picker);
    DDX_PickerColor(pDX, kPickerId, m_clrCaption);
    DDX_PickerColor(pDX, kPlainId, m_clrPlain);  // no picker there: left alone
  }
  // Picker messages are recorded here and go no further. Each becomes a line of name, colour and
  // control id, such as "open", the hex colour and 1040. Other messages take the normal dialog
  // path.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (const char* name = PickerMessageName(message)) {
      messages.push_back(std::string(name) + " " + Hex(static_cast<COLORREF>(wParam)) + " " + std::to_string(lParam));
      return TRUE;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

class ColorPickerDialog : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dialog = std::make_unique<CPickerDialog>();
    dialog->InitModalIndirect(PickerDialog());
    ASSERT_TRUE(dialog->Create(1u));
    automation::PumpUntilIdle();
  }
  // One test destroys the dialog window itself, so it is destroyed here only if it still exists.
  // The object goes before the base fixture is torn down.
  void TearDown() override {
    if (dialog->m_hWnd != nullptr) dialog->DestroyWindow();
    dialog.reset();
    UiTest::TearDown();
  }
  HWND Picker() const { return ::GetDlgItem(dialog->m_hWnd, kPickerId); }
  // Takes the active top-level window as the popup unless it is the dialog itself. Null therefore
  // means that the pick has ended and the dialog is active again.
  HWND Popup() const {
    HWND top = automation::ActiveTopLevel();
    return top != dialog->m_hWnd ? top : nullptr;
  }
  // Where the open popup says its cell is.
  POINT Cell(int index) const {
    // Needs an open popup, because the position is asked of its window. The index is the same as
    // in g_namedColors, as the tests rely on when they compare colours.
    QsPart cell;
    EXPECT_TRUE(automation::FindPartAt(Popup(), QS_PART_CELL, index, &cell)) << "cell " << index;
    return automation::PartPoint(Popup(), cell);
  }

  std::unique_ptr<CPickerDialog> dialog;
};

TEST_F(ColorPickerDialog, BindingMakesTheButtonAPickerShowingTheMember) {
  // FromHandlePermanent finds only objects really attached to a window, never a temporary wrapper,
  // so this proves that the exchange subclassed the button.
  EXPECT_EQ(CWnd::FromHandlePermanent(Picker()), &dialog->m_picker);
  EXPECT_EQ(dialog->m_picker.GetColor(), RGB(0x80, 0x80, 0));
  RECT r{};
  GetWindowRect(Picker(), &r);
  // With the classic metrics, 20 is the 16-pixel arrow plus an edge of 2 above and below.
  EXPECT_EQ(r.bottom - r.top, 20) << "the template's height is replaced";
  colour_test::WindowPicture picture(Picker());
  EXPECT_EQ(picture.At(10, 10), RGB(0x80, 0x80, 0));
  EXPECT_EQ(dialog->m_clrPlain, RGB(1, 1, 1));
  colour_test::SaveShot(dialog->m_hWnd, "picker_dialog");
}

TEST_F(ColorPickerDialog, APickedColourIsSavedByTheExchange) {
  automation::Click(Picker());
  ASSERT_NE(Popup(), nullptr);
  automation::MoveTo(Cell(68));
  automation::Click(Cell(68));
  EXPECT_EQ(Popup(), nullptr);
  const std::string olive = Hex(RGB(0x80, 0x80, 0)), picked = Hex(g_namedColors[68].color);
  const std::string id = " " + std::to_string(kPickerId);
  // The move gives the first track, and the click on the same cell adds none. The last track comes
  // after accept because the colour changed from olive.
  EXPECT_EQ(dialog->messages, (Lines{"open " + olive + id, "track " + picked + id, "close " + picked + id,
                                     "accept " + picked + id, "track " + picked + id}));
  EXPECT_EQ(dialog->m_clrCaption, RGB(0x80, 0x80, 0)) << "members change only by the exchange";
  // Saving runs DoDataExchange again, this time from the picker into m_clrCaption. The plain
  // button's member must come through unchanged.
  ASSERT_TRUE(dialog->UpdateData(TRUE));
  EXPECT_EQ(dialog->m_clrCaption, g_namedColors[68].color);
  EXPECT_EQ(dialog->m_clrPlain, RGB(1, 1, 1));
  // And back the other way.
  dialog->m_clrCaption = CLR_DEFAULT;
  // CLR_DEFAULT has a non-zero top byte, so getting it back shows that the exchange passes the
  // whole value and not just the three colour bytes.
  ASSERT_TRUE(dialog->UpdateData(FALSE));
  EXPECT_EQ(dialog->m_picker.GetColor(), CLR_DEFAULT);
}

TEST_F(ColorPickerDialog, ClosingTheDialogUnderAnOpenPopupTakesThePopupAlong) {
  automation::Click(Picker());
  HWND popup = Popup();
  ASSERT_NE(popup, nullptr);
  // The popup is still in its pick at this point. It must neither outlive the dialog nor leave the
  // mouse captured, or later clicks would go to a window that is gone.
  dialog->DestroyWindow();
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ColorPickerDialog, KeysOfThePopupAreNotTheDialogs) {
  automation::Click(Picker());
  ASSERT_NE(Popup(), nullptr);
  automation::PressKey(VK_TAB);     // no tab through the dialog while the popup is open
  automation::PressKey(VK_RETURN);  // accepts in the popup, does not press OK
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(IsWindow(dialog->m_hWnd));
  // Nothing was highlighted, so Return accepts the starting olive. Accept is the last line because
  // an unchanged colour brings no track after it.
  EXPECT_EQ(dialog->messages.back(), "accept " + Hex(RGB(0x80, 0x80, 0)) + " " + std::to_string(kPickerId));
}

}  // namespace
