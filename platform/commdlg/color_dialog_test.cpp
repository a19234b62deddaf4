// The colour dialog, answered through its own controls as a user would.
#include <platform/commdlg/color_dialog.h>
#include <platform/core/crt.h>

#include "platform/commdlg/color_model.h"
#include "platform/commdlg/color_spectrum.h"
#include "platform/commdlg/color_swatches.h"
#include "platform/testing/control_test_support.h"

#include <string>

namespace {

using namespace qs::automation;
using qs::commdlg::kBasicColors;

// Runs the colour dialog modally and answers it through its own controls. DoModal does not return
// until the dialog closes, so each test first queues its steps with WhenIdle; they run while the
// dialog is up, find the window by its title, act, copy what they need into locals and close it.
// The checks after DoModal then read those locals and GetColor, since the controls are gone by
// then. The custom colours are static in CColorDialog and shared by the tests, so the fixture
// resets them before each one.
enum : int { kHue = 703, kSat = 704, kLum = 705, kRed = 706, kGreen = 707, kBlue = 708, kSample = 709,
             kSpectrum = 710, kLumBar = 702, kAdd = 712, kMix = 719, kBasic = 720, kCustom = 721 };
// CC_FULLOPEN shows the spectrum half from the start, so the number boxes can be clicked without
// pressing Define Custom Colors first.
constexpr DWORD kModuleFlags = CC_FULLOPEN | CC_ANYCOLOR;

class ColorDialogTest : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The array outlives any one dialog; without this refill, the colour one test adds would still
    // be in slot 0 for the next.
    std::fill(std::begin(CColorDialog::c_CustColors), std::end(CColorDialog::c_CustColors), RGB(255, 255, 255));
  }
  static POINT CellPoint(HWND grid, int cell) {
    RECT r{};
    SendMessageW(grid, qs::commdlg::QS_SWM_GETCELLRECT, static_cast<WPARAM>(cell), reinterpret_cast<LPARAM>(&r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Replaces a box's text as a user does: click into it, select all, type.
  static void Retype(HWND box, LPCWSTR text) {
    Click(box);
    PressKey('A', kControl);
    Type(text);
  }
  static std::string Numbers(HWND d) {
    std::string out;
    for (int id : {kHue, kSat, kLum, kRed, kGreen, kBlue}) {
      if (!out.empty()) out += ' ';
      out += WindowText(FindControlById(d, id)).ToUtf8();
    }
    return out;
  }
};

TEST_F(ColorDialogTest, StartsAtTheInitialColourWithEveryBoxFilled) {
  CColorDialog dlg(RGB(128, 0, 0), kModuleFlags);
  EXPECT_NE(dlg.m_cc.Flags & CC_RGBINIT, 0u);
  std::string numbers;
  // -2 is neither a cell nor the -1 the grid gives for no selection, so the check fails if the
  // steps never ran.
  LRESULT selected = -2;
  BOOL mixEnabled = TRUE;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Color");
    ASSERT_NE(d, nullptr);
    numbers = Numbers(d);
    selected = SendMessageW(FindControlById(d, kBasic), qs::commdlg::QS_SWM_GETSEL, 0, 0);
    mixEnabled = IsWindowEnabled(FindControlById(d, kMix));
    qs::testing::ShotIn("commdlg", d, "color_dialog");
    Click(FindControl(d, u"Cancel"));
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Luminosity is (128 * 240 + 255) / 510 = 60; the spread equals the sum, so saturation is the
  // full 240.
  EXPECT_EQ(numbers, "0 240 60 128 0 0");
  EXPECT_EQ(selected, 24);  // the basic dark red
  EXPECT_FALSE(mixEnabled);  // already full
  EXPECT_EQ(dlg.GetColor(), RGB(128, 0, 0));
}

TEST_F(ColorDialogTest, PickingABasicColour) {
  CColorDialog dlg(RGB(10, 20, 30), kModuleFlags);
  std::string numbers;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Color");
    HWND grid = FindControlById(d, kBasic);
    Click(grid, CellPoint(grid, 13));  // row 1, column 5
    numbers = Numbers(d);
    Click(FindControl(d, u"OK"));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetColor(), kBasicColors[13]);
  EXPECT_EQ(dlg.GetColor(), RGB(0, 128, 192));
  const qs::commdlg::Hls hls = qs::commdlg::RgbToHls(RGB(0, 128, 192));
  // For this colour RgbToHls gives 133, 240, 90, and the channels must show the swatch's own
  // values, not ones rounded through HLS.
  EXPECT_EQ(numbers, std::to_string(hls.hue) + " " + std::to_string(hls.sat) + " " + std::to_string(hls.lum) +
                         " 0 128 192");
}

TEST_F(ColorDialogTest, TypingRedGreenAndBlue) {
  CColorDialog dlg(0, kModuleFlags);
  std::string numbers;
  CString clamped;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Color");
    Retype(FindControlById(d, kRed), u"12");
    Retype(FindControlById(d, kGreen), u"340");  // more than a channel holds
    // Read before the box is typed into again: the correction to 255 must show in the box itself,
    // not just in the result.
    clamped = WindowText(FindControlById(d, kGreen));
    Retype(FindControlById(d, kGreen), u"34");
    Retype(FindControlById(d, kBlue), u"56");
    numbers = Numbers(d);
    PressKey(VK_RETURN);  // OK is the default button
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(clamped, u"255");
  EXPECT_EQ(dlg.GetColor(), RGB(12, 34, 56));
  const qs::commdlg::Hls hls = qs::commdlg::RgbToHls(RGB(12, 34, 56));
  EXPECT_EQ(numbers, std::to_string(hls.hue) + " " + std::to_string(hls.sat) + " " + std::to_string(hls.lum) +
                         " 12 34 56");
}

TEST_F(ColorDialogTest, HueSaturationAndLuminosityBoxesAndTheSpectrum) {
  CColorDialog dlg(RGB(255, 0, 0), kModuleFlags);
  COLORREF afterSpectrum = 0;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Color");
    // Saturation 240 and luminosity 120 stay as they were, so only the hue moves and pure green
    // comes out.
    Retype(FindControlById(d, kHue), u"80");  // red turned to green
    EXPECT_EQ(WindowText(FindControlById(d, kGreen)), u"255");
    EXPECT_EQ(WindowText(FindControlById(d, kRed)), u"0");
    HWND spectrum = FindControlById(d, kSpectrum);
    // The spectrum itself says where hue 160, saturation 240 lies, so the test does not depend on
    // the control's size.
    const LRESULT at = SendMessageW(spectrum, qs::commdlg::QS_PKM_POINTOF, MAKEWPARAM(160, 240), 0);
    Click(spectrum, POINT{LOWORD(at), HIWORD(at)});  // full blue
    afterSpectrum = RGB(_wtoi(WindowText(FindControlById(d, kRed))), _wtoi(WindowText(FindControlById(d, kGreen))),
                        _wtoi(WindowText(FindControlById(d, kBlue))));
    HWND bar = FindControlById(d, kLumBar);
    const LRESULT top = SendMessageW(bar, qs::commdlg::QS_PKM_POINTOF, 240, 0);
    Click(bar, POINT{LOWORD(top), HIWORD(top)});  // all the way up: white
    Click(FindControl(d, u"OK"));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // A pixel need not match a hue exactly. One hue step off pure blue moves a channel by 6, which
  // passes; two steps give 13, which fails.
  EXPECT_LE(GetRValue(afterSpectrum), 8);
  EXPECT_LE(GetGValue(afterSpectrum), 8);
  EXPECT_GE(GetBValue(afterSpectrum), 247);
  // At luminosity 240 both channel bounds are 240, so hue and saturation no longer matter.
  EXPECT_EQ(dlg.GetColor(), RGB(255, 255, 255));
}

TEST_F(ColorDialogTest, AddToCustomColoursAndCancelKeepsTheStart) {
  CColorDialog dlg(RGB(1, 2, 3), kModuleFlags);
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Color");
    Retype(FindControlById(d, kBlue), u"200");
    Click(FindControl(d, u"Add to Custom Colors"));
    HWND custom = FindControlById(d, kCustom);
    // Slot 0 is the first to be filled, and it takes the colour as typed, with red and green still
    // at their starting 1 and 2.
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(custom, qs::commdlg::QS_SWM_GETCOLOR, 0, 0)), RGB(1, 2, 200));
    Click(FindControl(d, u"OK"));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(CColorDialog::c_CustColors[0], RGB(1, 2, 200));

  // A second dialog sees the custom colour, picks it, and is cancelled.
  CColorDialog again(RGB(9, 9, 9), kModuleFlags);
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Color");
    HWND custom = FindControlById(d, kCustom);
    Click(custom, CellPoint(custom, 0));
    // A blue of 200 can only come from the stored colour, as this dialog started at 9, 9, 9.
    EXPECT_EQ(WindowText(FindControlById(d, kBlue)), u"200");
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  // The pick had already changed the boxes, yet Cancel must leave the starting colour.
  EXPECT_EQ(again.GetColor(), RGB(9, 9, 9));
}

TEST_F(ColorDialogTest, WithoutFullOpenDefineCustomColoursOpensTheRest) {
  CColorDialog dlg(RGB(0, 0, 255));
  int narrow = 0, wide = 0;
  BOOL spectrumBefore = TRUE;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Color");
    RECT r{};
    GetWindowRect(d, &r);
    narrow = r.right - r.left;
    spectrumBefore = IsWindowVisible(FindControlById(d, kSpectrum));
    qs::testing::ShotIn("commdlg", d, "color_dialog_basic");
    Click(FindControl(d, u"Define Custom Colors >>"));
    GetWindowRect(d, &r);
    wide = r.right - r.left;
    EXPECT_TRUE(IsWindowVisible(FindControlById(d, kSpectrum)));
    EXPECT_FALSE(IsWindowEnabled(FindControlById(d, kMix)));
    Click(FindControl(d, u"OK"));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(spectrumBefore);
  // The dialog must grow by more than half: from 300 wide, 451 or more passes.
  EXPECT_GT(wide, narrow * 3 / 2);
  EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 255));
}

}  // namespace

namespace {

// An owner that counts the messages its PreTranslateMessage is offered, as
// a colour popup owning the dialog would see them.
class CountingOwner : public CWnd {
 public:
  BOOL PreTranslateMessage(MSG* msg) override {
    ++offered;
    return CWnd::PreTranslateMessage(msg);
  }
  int offered = 0;
};

TEST_F(ColorDialogTest, OwnerIsDisabledAndNeverSeesTheDialogsMessages) {
  CountingOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_POPUP | WS_VISIBLE, 40, 40, 200, 200, nullptr,
                             nullptr));
  CColorDialog dlg(RGB(0, 0, 0), kModuleFlags, &owner);
  BOOL enabledMeanwhile = TRUE;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Color");
    enabledMeanwhile = IsWindowEnabled(owner.m_hWnd);
    // Drops what was offered while the dialog was coming up, so only messages from here on count.
    owner.offered = 0;
    PressAlt(u'r');  // "&Red:" hands the focus to its box
    Type(u"200");
    PressKey(VK_TAB);  // on to Green, its text selected
    Type(u"100");
    Click(FindControl(d, u"OK"));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(enabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
  EXPECT_EQ(owner.offered, 0);
  // Typing 100 replaces Green's text because Tab selected it; Blue was never touched and stays 0.
  EXPECT_EQ(dlg.GetColor(), RGB(200, 100, 0));
  owner.DestroyWindow();
}

}  // namespace
