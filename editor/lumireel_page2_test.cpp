// The Style page as a designer uses it, reached through its tab.
#include "editor/editor_test_support.h"
#include "editor/lumireel_page2.h"

#include "controls/color_picker.h"
#include "controls/named_colors.h"

#include <sys/stat.h>

namespace {

using namespace editor_test;

using StylePage = EditorTest;

// Gives CB_ERR, which is -1, when the list shows no selection, so a size missing from the table
// reads as a negative index.
int Selected(int comboId) { return static_cast<int>(SendMessageW(Control(comboId), CB_GETCURSEL, 0, 0)); }

std::string SelectedText(int comboId) {
  // The index is tested first because CB_GETLBTEXT has no text to give for -1; "(none)" then shows
  // up plainly in a failed comparison.
  const int index = Selected(comboId);
  if (index < 0) return "(none)";
  WCHAR text[128] = {0};
  SendMessageW(Control(comboId), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return CString(text).ToUtf8();
}

COLORREF PickerColour(int id) {
  // FromHandlePermanent finds only windows already attached to a C++ object, so a control of
  // another class, or one not made yet, ends as a null picker.
  auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandlePermanent(Control(id)));
  // The fallback has a non-zero top byte, which no RGB value has, so it cannot pass for a real
  // colour.
  return picker != nullptr ? picker->GetColor() : 0xDEADBEEF;
}

// Picks the list item with that text as a user does with the keys: the
// box takes the focus (the click opens its list, Escape closes it again),
// Home goes to the first item and Down on to the one wanted.
void Pick(int comboId, LPCWSTR text) {
  HWND combo = Control(comboId);
  // Starting at -1 searches from the first item, and the whole text must match, so "8" does not
  // stop at "80". The index found is also the number of Down presses needed after Home.
  const int index = static_cast<int>(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(text)));
  // A fatal check leaves Pick only; the calling test goes on with its next step.
  ASSERT_GE(index, 0) << CString(text).ToUtf8();
  PressId(comboId);
  automation::PressKey(VK_ESCAPE);
  // Had the list not been open, Escape would have gone to the sheet and cancelled it, hence the
  // look at the front window.
  ASSERT_EQ(FrontCaption(), "Lumireel") << "Escape closed only the list";
  automation::PressKey(VK_HOME);
  // Real key presses make the combo box report each change to the page. Setting the index with
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the page's selection handlers would not run and the
  // pick would not be stored.
  for (int i = 0; i < index; ++i) automation::PressKey(VK_DOWN);
  ASSERT_EQ(Selected(comboId), index);
}

TEST_F(StylePage, ShowsTheDefaultsOfANewSlideshow) {
  // The steps run while Properties waits in DoModal, so they have to close the sheet themselves
  // before control comes back to the test.
  Edit([&] {
    ShowTab(u"Style");
    EXPECT_EQ(SelectedText(IDC_PAGINATION_FONT_SIZE), "8") << "pagination font size";
    EXPECT_EQ(SelectedText(IDC_CAPTION_FONT_SIZE), "10") << "caption font size";
    EXPECT_EQ(SelectedText(IDC_FONT_FAMILY), "Arial");
    EXPECT_EQ(SelectedText(IDC_CAPTION_ALIGN), "center");
    EXPECT_EQ(TextOf(IDC_CAPTION_PADDING), "10") << "caption padding";
    EXPECT_EQ(TextOf(IDC_PAGINATION_PADDING), "10") << "pagination offset";
    EXPECT_EQ(TextOf(IDC_NAV_SIZE), "32") << "arrow size";
    EXPECT_EQ(TextOf(IDC_NAV_OFFSET_X), "5");
    EXPECT_EQ(TextOf(IDC_NAV_OFFSET_Y), "40");
    EXPECT_EQ(TextOf(IDC_INTERVAL), "3000");
    EXPECT_EQ(PickerColour(IDC_NAVIGATION_COLOR), 0xFFFFFFu) << "navigation";
    EXPECT_EQ(PickerColour(IDC_PAGINATION_COLOR), 0xFFFFFFu) << "pagination";
    EXPECT_EQ(PickerColour(IDC_CAPTION_TEXT_COLOR), 0xFFFFFFu) << "caption text";
    EXPECT_EQ(PickerColour(IDC_CAPTION_BACK_COLOR), 0x000000u) << "caption background";
    Press(u"Cancel");
  });
}

TEST_F(StylePage, FontSizeListsOfferTheTableInOrderAndTheSpinsTheirRanges) {
  Edit([&] {
    ShowTab(u"Style");
    for (int id : {5042, 5046}) {
      HWND list = Control(id);
      // Fatal, as comparing 35 items of a list with another length would only bury the real cause
      // under follow-on failures.
      ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 35);
      for (int i = 0; i < 35; ++i) {
        // Cleared for each item, so a failed read compares as empty text and not as the item
        // before it.
        WCHAR text[16] = {0};
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(CString(text).ToUtf8(), std::to_string(kFontSizes[i])) << id << " item " << i;
      }
    }
    // Each row ties a spin control to the edit box it must drive and to its upper limit: spin 5081
    // belongs to box 1079 and stops at 100.
    const struct {
      int spin, buddy, maximum;
    } spins[] = {{5076, 1074, 9999}, {5095, 148, 9999}, {5079, 1077, 99},
                 {5093, 146, 99},    {5081, 1079, 100}, {5094, 147, 100}};
    for (const auto& s : spins) {
      // Starting both at -1 makes an unanswered message fail, because -1 is neither the expected 0
      // nor any of the maxima.
      int lower = -1, upper = -1;
      SendMessageW(Control(s.spin), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
      EXPECT_EQ(lower, 0) << s.spin;
      EXPECT_EQ(upper, s.maximum) << s.spin;
      // With the wrong buddy the arrows would change the number of a different setting.
      EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(Control(s.spin), UDM_GETBUDDY, 0, 0)), Control(s.buddy)) << s.spin;
    }
    Press(u"Cancel");
  });
}

TEST_F(StylePage, SizesAndFamiliesNotInTheListsSurviveOkUnlessPicked) {
  // Set before the sheet opens, because Properties copies the object's fields into the page ahead
  // of DoModal.
  object->m_nCaptionFontSize = 17;
  object->m_nPaginationFontSize = 17;
  object->m_strFontFamily = u"Not Installed Sans";
  object->m_nCaptionAlign = 5;
  Edit([&] {
    ShowTab(u"Style");
    EXPECT_EQ(Selected(IDC_CAPTION_FONT_SIZE), CB_ERR) << "17 is not in the table";
    EXPECT_EQ(Selected(IDC_PAGINATION_FONT_SIZE), CB_ERR);
    EXPECT_EQ(SelectedText(IDC_FONT_FAMILY), "Arial") << "the fallback for a family not installed";
    EXPECT_EQ(Selected(IDC_CAPTION_ALIGN), CB_ERR) << "alignment 5 is no item";
    // Only the pagination size is picked, so the caption size, which starts at the same 17, shows
    // what happens without a pick.
    Pick(IDC_PAGINATION_FONT_SIZE, u"12");
    Press(u"OK");
  });
  EXPECT_EQ(object->m_nCaptionFontSize, 17) << "not picked: kept";
  EXPECT_EQ(object->m_nPaginationFontSize, 12) << "picked";
  EXPECT_EQ(object->m_strFontFamily.ToUtf8(), "Not Installed Sans") << "the stored name, not the one shown";
  // Unlike the font size, the alignment goes through the data exchange by list index, so an empty
  // selection overwrites the 5 with -1.
  EXPECT_EQ(object->m_nCaptionAlign, -1) << "the page was shown without an alignment";
  CString entry;
  ASSERT_TRUE(object->m_mapBreakpoints.Lookup(u"-1", entry));
  // Caption size 17, arrow size 32 and horizontal offset 5; the pagination size picked above is
  // not part of a breakpoint's entry.
  EXPECT_EQ(entry.ToUtf8(), "17|32|5|");
}

TEST_F(StylePage, AFamilyThatBeginsAnInstalledNameShowsThatNameAndStaysShort) {
  object->m_strFontFamily = u"dejavu";
  Edit([&] {
    ShowTab(u"Style");
    // The expected name depends on the fonts of the machine: another installed family that starts
    // with "dejavu" and sorts earlier would be shown instead.
    EXPECT_EQ(SelectedText(IDC_FONT_FAMILY), "DejaVu Math TeX Gyre") << "the first installed name beginning so, ignoring case";
    Press(u"OK");
  });
  EXPECT_EQ(object->m_strFontFamily.ToUtf8(), "dejavu");
}

TEST_F(StylePage, PickingAFamilySizeAlignmentAndColourStoresThem) {
  Edit([&] {
    ShowTab(u"Style");
    Pick(IDC_FONT_FAMILY, u"DejaVu Serif");
    Pick(IDC_CAPTION_FONT_SIZE, u"24");
    Pick(IDC_CAPTION_ALIGN, u"right");
    PressId(IDC_NAVIGATION_COLOR);  // the navigation colour's popup
    // The key presses below go to whatever is in front, so the popup has to be there first.
    EXPECT_NE(Front(), automation::FindTopLevel(u"Lumireel")) << "the popup is in front";
    automation::PressKey(VK_DOWN);  // to "More Colors...", then to the first cell
    automation::PressKey(VK_DOWN);
    automation::PressKey(VK_RETURN);
    EXPECT_EQ(PickerColour(IDC_NAVIGATION_COLOR), g_namedColors[0].color);
    ShowTab(u"Images");  // leaving the page saves it
    ShowTab(u"Style");
    // Going to the other tab and back must not fall back to the size the page opened with.
    EXPECT_EQ(SelectedText(IDC_CAPTION_FONT_SIZE), "24");
    Press(u"OK");
  });
  EXPECT_EQ(object->m_strFontFamily.ToUtf8(), "DejaVu Serif");
  EXPECT_EQ(object->m_nCaptionFontSize, 24);
  // The items stand in the order left, center, right, so "right" is stored as its index, 2.
  EXPECT_EQ(object->m_nCaptionAlign, 2);
  EXPECT_EQ(object->m_clrNavigation, g_namedColors[0].color);
  CString entry;
  ASSERT_TRUE(object->m_mapBreakpoints.Lookup(u"-1", entry));
  EXPECT_EQ(entry.ToUtf8(), "24|32|5|") << "the caption font size filed for the breakpoint";
}

TEST_F(StylePage, NumbersAreStoredAsTypedAndALetterKeepsTheSheetOpenOnThatBox) {
  bool prompted = false;
  bool stayed = false;
  Edit([&] {
    ShowTab(u"Style");
    // Typed values pass by the spin controls: 150 is above their maximum of 100, and the -4 below
    // is under their minimum of 0.
    TypeInto(IDC_NAV_OFFSET_X, u"150");  // beyond the arrows' 100
    TypeInto(IDC_NAV_SIZE, u"-4");
    TypeInto(IDC_INTERVAL, u"2x00");
    // Queued before OK is pressed, because the prompt is modal and that press does not return
    // until the prompt is answered. The OK inside this step answers the prompt, not the sheet.
    automation::WhenIdle([&] {
      prompted = automation::FindShownControl(Front(), u"Please enter an integer.") != nullptr;
      Press(u"OK");
    });
    Press(u"OK");
    // Taken right after the refused OK, since the second OK closes the sheet.
    stayed = FrontCaption() == "Lumireel";
    EXPECT_EQ(GetFocus(), Control(IDC_INTERVAL)) << "the focus is back in Interval";
    TypeInto(IDC_INTERVAL, u"0");
    Press(u"OK");
  });
  EXPECT_TRUE(prompted);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(object->m_nNavOffsetX, 150);
  EXPECT_EQ(object->m_nNavSize, -4);
  EXPECT_EQ(object->m_nInterval, 0);
}

// The colour buttons keep pace with the edit boxes beside them as the
// resolution grows: the picker is as tall as its arrow (a scroll thumb)
// and two edges, the edit box as its twelve dialog units of text.
TEST_F(StylePage, ColourButtonsAndTheirArrowsGrowWithTheResolutionLikeTheEditBoxes) {
  // The heights are listed separately because they do not grow by one factor: the edit box goes
  // from 19 to 29, about 1.5 times, the picker from 20 to 28, which is 1.4 times.
  const struct {
    int dpi;
    int pickerHeight;
    int editHeight;
  } cases[] = {{96, 20, 19}, {144, 28, 29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi");
    // The resolution is set before the sheet is opened, as a dialog takes its size when it is
    // created; each case therefore opens a new sheet.
    QsSetDeviceCap(LOGPIXELSX, c.dpi);
    QsSetDeviceCap(LOGPIXELSY, c.dpi);
    Edit([&] {
      ShowTab(u"Style");
      RECT picker{}, edit{};
      GetWindowRect(Control(IDC_NAVIGATION_COLOR), &picker);  // "Navigation:" and "Size:" share a row
      GetWindowRect(Control(IDC_NAV_SIZE), &edit);
      EXPECT_EQ(picker.bottom - picker.top, c.pickerHeight);
      EXPECT_EQ(edit.bottom - edit.top, c.editHeight);
      ::mkdir(LUMIREEL_SCREENSHOT_DIR, 0755);
      // The resolution is part of the name, as in "style_page_96dpi.png", so the second case does
      // not overwrite the first picture.
      const std::string picture = std::string(LUMIREEL_SCREENSHOT_DIR) + "/style_page_" + std::to_string(c.dpi) + "dpi.png";
      EXPECT_TRUE(automation::SaveScreenshot(Front(), picture.c_str())) << picture;
      Press(u"Cancel");
    });
  }
}

}  // namespace
