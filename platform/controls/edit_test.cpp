/*
 * Drives edit boxes in a host window by simulated keys, mouse and window messages, and checks the
 * text, selection, parent notifications and painted pixels that result. The fixture makes boxes
 * that differ only in style, text, place and id, and its selection reader serves most keyboard and
 * mouse checks. Keys name no window, so a test first gives a box the focus by a click or SetFocus.
 * Later tests compare the character positions a box reports with a fresh measure of the same text,
 * which guards positions that are kept across changes. The last test goes through the CEdit
 * wrapper instead of raw messages.
 */
#include <platform/controls/edit.h>

#include "platform/controls/clipboard.h"
#include "platform/testing/control_test_support.h"

#include <functional>
#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::Command;
using qs::testing::ExpectedMessage;
using qs::testing::ExpectSequence;
using qs::testing::Only;
using qs::testing::Picture;
using qs::testing::Sys;
using qs::testing::wparam;

namespace {

// The pixel checks rely on this size: in window coordinates the bottom right corner is (199, 19),
// and the inner line of the edge meets at (198, 18).
constexpr RECT kBox{20, 20, 220, 40};  // 200 x 20, as a 12-unit-high box of the dialogs
// What the edit box with that id tells its parent.
ExpectedMessage Said(int id, WORD code) { return {WM_COMMAND, wparam, MAKEWPARAM(id, code)}; }

// Each test makes its own boxes as children of the fixture's host. Tests with two boxes give them
// different ids, because the parent's notifications are told apart by id.
class EditBoxes : public qs::testing::ControlTest {
 protected:
  // The border and tab stop are added to whatever style is passed, so a test names only what
  // differs. Passing 0 drops ES_AUTOHSCROLL, which makes a box that refuses text that does not
  // fit. The default id 5 is the one the expected notifications name.
  HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, LPCWSTR text = u"", RECT r = kBox, int id = 5) {
    return Make(u"Edit", text, WS_BORDER | WS_TABSTOP | style, r, id);
  }
  // Reads both ends through the pointers, not from the return value, which packs them into 16 bits
  // each. The order is start then end, so the pair does not tell at which end the caret stands.
  static std::pair<int, int> Selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
};

TEST_F(EditBoxes, TypingInsertsAtTheCaretAndTellsTheParent) {
  HWND edit = MakeEdit();
  Click(edit);
  EXPECT_EQ(GetFocus(), edit);
  Type(u"beach.jpg");
  EXPECT_EQ(WindowText(edit), CString(u"beach.jpg"));
  EXPECT_EQ(Selection(edit), std::make_pair(9, 9));
  // Nine characters were typed, so nine separate notifications are expected, not one for the whole
  // string.
  ExpectSequence(Only{Command(EN_CHANGE)}, std::vector<ExpectedMessage>(9, Said(5, EN_CHANGE)),
                 "EN_CHANGE for each character");
  PressKey(VK_HOME);
  Type(u"C:\\");
  EXPECT_EQ(WindowText(edit), CString(u"C:\\beach.jpg"));
  // Backspace at the end takes the "g" and Delete at the start takes the "C", so "C:\beach.jpg"
  // becomes ":\beach.jp".
  PressKey(VK_END);
  PressKey(VK_BACK);
  PressKey(VK_HOME);
  PressKey(VK_DELETE);
  EXPECT_EQ(WindowText(edit), CString(u":\\beach.jp"));
  PressKey(VK_RETURN);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(WindowText(edit), CString(u":\\beach.jp")) << "Return and Escape are the dialog's";
  EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
}

// The steps run in one box and each starts from the selection the one before left, so they cannot
// be reordered or removed singly.
TEST_F(EditBoxes, ShiftArrowsHomeEndAndCtrlASelect) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, u"Midnight Blue");
  Click(edit);
  PressKey(VK_HOME);
  // "Midnight Blue" has 13 units and "Blue" starts at 9. A plain arrow with a selection only
  // collapses it to that side: Left from {0, 12} gives 0, not 11, and Right from {0, 13} gives 13.
  // Ctrl+Left moves by a word even from a selection: the caret at 9 goes to 0.
  const struct {
    unsigned key;
    unsigned modifiers;
    std::pair<int, int> selection;
  } steps[] = {
      {VK_RIGHT, kShift, {0, 1}},   {VK_RIGHT, kShift, {0, 2}},   {VK_END, kShift, {0, 13}},
      {VK_LEFT, kShift, {0, 12}},   {VK_LEFT, kNone, {0, 0}},     {VK_END, kNone, {13, 13}},
      {VK_HOME, kShift, {0, 13}},   {VK_RIGHT, kNone, {13, 13}},  {VK_LEFT, kControl | kShift, {9, 13}},
      {VK_LEFT, kControl, {0, 0}},  {'A', kControl, {0, 13}},
  };
  for (const auto& s : steps) {
    PressKey(s.key, s.modifiers);
    EXPECT_EQ(Selection(edit), s.selection) << "key " << s.key << " modifiers " << s.modifiers;
  }
  Type(u"Navy");
  EXPECT_EQ(WindowText(edit), CString(u"Navy")) << "typing replaces the selection";
  // Two steps left with Shift from the end of "Navy" select "vy", and Backspace then removes the
  // selection as a whole, leaving "Na".
  PressKey(VK_LEFT, kShift);
  PressKey(VK_LEFT, kShift);
  PressKey(VK_BACK);
  EXPECT_EQ(WindowText(edit), CString(u"Na"));
}

// The clipboard is what links the two boxes. The source must keep its text, since copying does not
// change it.
TEST_F(EditBoxes, CutCopyAndPasteBetweenBoxes) {
  HWND from = MakeEdit(ES_AUTOHSCROLL, u"Dark Slate Gray", kBox, 5);
  HWND to = MakeEdit(ES_AUTOHSCROLL, u"", RECT{20, 50, 220, 70}, 6);
  Click(from);
  PressKey('A', kControl);
  PressKey('C', kControl);
  Click(to);
  PressKey('V', kControl);
  PressKey('V', kControl);
  EXPECT_EQ(WindowText(to), CString(u"Dark Slate GrayDark Slate Gray"));
  // Units 4 to 10 are " Slate" with its leading space, so the cut joins "Dark" and " Gray", and
  // the same piece is what Shift+Insert pastes at the end.
  SendMessageW(to, EM_SETSEL, 4, 10);
  PressKey('X', kControl);
  EXPECT_EQ(WindowText(to), CString(u"Dark GrayDark Slate Gray"));
  PressKey(VK_END);
  PressKey(VK_INSERT, kShift);
  EXPECT_EQ(WindowText(to), CString(u"Dark GrayDark Slate Gray Slate"));
  // Undo takes back the paste alone. The cut made before it stays, so the first "Slate" does not
  // return.
  PressKey('Z', kControl);
  EXPECT_EQ(WindowText(to), CString(u"Dark GrayDark Slate Gray")) << "one step of undo";
  EXPECT_EQ(WindowText(from), CString(u"Dark Slate Gray"));
}

TEST_F(EditBoxes, MouseSelectsByDraggingShiftClickAndDoubleClick) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, u"Light Sea Green");
  // Asks the box where a character starts, so the test does not depend on the font's widths. The
  // low word is read as signed because a character scrolled out on the left has a negative x. The
  // height 8 lies on the single line of text.
  const auto x = [&](int index) {
    const auto pos = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0));
    return POINT{static_cast<SHORT>(LOWORD(pos)), 8};
  };
  // "Sea" is units 6 to 8, so a drag from the left of 6 to the left of 9 selects just the word.
  // The capture must be gone once the button is up.
  Drag(ScreenPoint(edit, x(6)), ScreenPoint(edit, x(9)));
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Selection(edit), std::make_pair(6, 9));
  EXPECT_EQ(GetCapture(), nullptr);
  Click(edit, x(0));
  Click(edit, x(5), kShift);
  EXPECT_EQ(Selection(edit), std::make_pair(0, 5));
  Advance(1000);  // not a double click with the one before
  // Two pixels past the left of unit 11 is inside "Green", which runs from 10 to 15, so the
  // selection has to grow both ways from the pointer.
  DoubleClick(ScreenPoint(edit, POINT{x(11).x + 2, 8}));
  EXPECT_EQ(Selection(edit), std::make_pair(10, 15)) << "the word under the pointer";
}

TEST_F(EditBoxes, SetSelAndGetSelAsTheMessagesDefine) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, u"0123456789");
  // An end of -1 means the end of the text, ends given in reverse come back in order, and 99 is
  // cut to the length 10. A start of -1 leaves an empty selection. Here it is at 10, which is both
  // the end of the text and where the case before it ended.
  const struct {
    int start, end;
    std::pair<int, int> selection;
  } cases[] = {
      {0, -1, {0, 10}}, {2, 5, {2, 5}}, {5, 2, {2, 5}}, {3, 99, {3, 10}}, {-1, 0, {10, 10}}, {4, 4, {4, 4}},
  };
  for (const auto& c : cases) {
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
    EXPECT_EQ(Selection(edit), c.selection) << c.start << "," << c.end;
  }
  SendMessageW(edit, EM_SETSEL, 5, 2);
  // With no pointers given, the two ends come back packed in the return value, in order although
  // they were set as 5 and 2.
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(2, 5));
  SetFocus(edit);
  // Shift+Left moves only the caret's end. With the caret at 2 and the other end at 5 the result
  // is {1, 5}; a caret at 5 would have given {2, 4}.
  PressKey(VK_LEFT, kShift);
  EXPECT_EQ(Selection(edit), std::make_pair(1, 5)) << "the caret is the end given second";
}

TEST_F(EditBoxes, SetTextGetTextLimitAndNumbers) {
  HWND edit = MakeEdit();
  EXPECT_TRUE(SetWindowTextW(edit, u"3000"));
  ExpectSequence(Only{Command(EN_CHANGE)}, {Said(5, EN_CHANGE)}, "setting the text is a change too");
  // Text set by the program tells the parent of a change but leaves the modify flag clear, unlike
  // typing, which sets it.
  EXPECT_FALSE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
  // A buffer of 3 takes two characters and the terminator, so "3000" comes back as "30" while the
  // length message still answers 4.
  WCHAR small[3];
  EXPECT_EQ(GetWindowTextW(edit, small, 3), 2);
  EXPECT_EQ(std::u16string(small), u"30");
  EXPECT_EQ(GetWindowTextLengthW(edit), 4);
  // The box already holds four characters, so a limit of 6 lets "1" and "2" in and refuses "3" and
  // "4", which makes two EN_MAXTEXT.
  SendMessageW(edit, EM_LIMITTEXT, 6, 0);
  SetFocus(edit);
  PressKey(VK_END);
  Type(u"1234");
  EXPECT_EQ(WindowText(edit), CString(u"300012"));
  ExpectSequence(Only{Command(EN_MAXTEXT)}, std::vector<ExpectedMessage>(2, Said(5, EN_MAXTEXT)),
                 "one for each character refused");

  HWND number = MakeEdit(ES_AUTOHSCROLL | ES_NUMBER, u"", RECT{20, 50, 220, 70}, 6);
  SetFocus(number);
  // A number box drops the characters that are not digits and keeps the rest, so "4a0-1" leaves
  // "401".
  Type(u"4a0-1");
  EXPECT_EQ(WindowText(number), CString(u"401"));
}

// The same 29 characters go into two boxes 60 pixels wide, far too narrow for them. The one with
// ES_AUTOHSCROLL must keep them all and scroll; the one without must stop taking characters.
TEST_F(EditBoxes, LongTextScrollsToKeepTheCaretInViewOrIsRefused) {
  HWND scrolling = MakeEdit(ES_AUTOHSCROLL, u"", RECT{20, 20, 80, 40}, 5);
  HWND fixed = MakeEdit(0, u"", RECT{20, 50, 80, 70}, 6);
  SetFocus(scrolling);
  Type(u"C:\\pictures\\holiday\\beach.jpg");
  EXPECT_EQ(WindowText(scrolling), CString(u"C:\\pictures\\holiday\\beach.jpg"));
  RECT client;
  GetClientRect(scrolling, &client);
  // Index 28 is the last of the 29 characters, so this gives its left side. It is asked anew on
  // each call because scrolling moves it.
  auto caretX = [&] {
    return static_cast<SHORT>(LOWORD(static_cast<DWORD>(SendMessageW(scrolling, EM_POSFROMCHAR, 28, 0))));
  };
  EXPECT_GT(caretX(), 0);
  EXPECT_LT(caretX(), client.right) << "the end is in view";
  // For a single-line box this message answers with the index of the first character in view, so a
  // value above 10 shows that the text has scrolled.
  EXPECT_GT(SendMessageW(scrolling, EM_GETFIRSTVISIBLELINE, 0, 0), 10);
  PressKey(VK_HOME);
  EXPECT_EQ(SendMessageW(scrolling, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

  SetFocus(fixed);
  Type(u"C:\\pictures\\holiday\\beach.jpg");
  const CString kept = WindowText(fixed);
  EXPECT_GT(kept.GetLength(), 3);
  EXPECT_LT(kept.GetLength(), 20) << "only what fits";
  // Each typed character is either kept or refused, so the refusals must come to 29 less the
  // length kept. The exact split depends on the font and is not fixed here.
  ExpectSequence(Only{Command(EN_MAXTEXT)},
                 std::vector<ExpectedMessage>(29 - kept.GetLength(), Said(6, EN_MAXTEXT)),
                 "one for each character refused");
}

// Picture coordinates count from the window's corner, edge included, while EM_POSFROMCHAR answers
// in client coordinates. The 2 added to such positions is the width of the sunken edge.
TEST_F(EditBoxes, SunkenEdgeSelectionAndCaretLook) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, u"Title");
  EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & WS_BORDER, 0) << "the border becomes the 3-D edge";
  EXPECT_NE(GetWindowLongW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  {
    Picture p(edit);
    EXPECT_EQ(p.At(0, 0), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(p.At(1, 1), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(p.At(199, 19), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(p.At(198, 18), Sys(COLOR_3DLIGHT));
    EXPECT_EQ(p.At(150, 10), Sys(COLOR_WINDOW));
    const RECT ink = p.InkWithin(RECT{2, 2, 198, 18}, Sys(COLOR_WINDOW));
    EXPECT_LE(ink.left, 2 + 3) << "text starts at the left";
    EXPECT_EQ(p.Count(Sys(COLOR_HIGHLIGHT)), 0) << "no selection shown without the focus";
  }
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, 2);
  // The messages waiting, the repaint among them, have to run before a picture can show the new
  // selection.
  PumpUntilIdle();
  {
    Picture p(edit);
    const RECT band = p.BoxOf(Sys(COLOR_HIGHLIGHT));
    EXPECT_GE(band.left, 2);
    EXPECT_LE(band.left, 4);
    EXPECT_GT(band.bottom - band.top, 10) << "a line high";
    EXPECT_GT(p.Count(Sys(COLOR_HIGHLIGHTTEXT), band), 5) << "the selected text in the highlight text colour";
  }
  SendMessageW(edit, EM_SETSEL, 5, 5);
  PumpUntilIdle();
  const auto pos = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, 5, 0));
  const int end = static_cast<SHORT>(LOWORD(pos)) + 2;  // window coordinates: past the edge
  {
    Picture p(edit);
    EXPECT_EQ(p.At(end - 1, 10), RGB(0, 0, 0)) << "the caret inverts the white just before its position";
    EXPECT_EQ(p.At(end, 10), Sys(COLOR_WINDOW));
  }
  // At the start the caret stands in the margin before the "T", whose stem
  // (its first column of ink) it leaves as it is.
  const RECT firstLetter{2, 2, end, 18};
  // Only the left column and the rows of this box are used below. They are found while the caret
  // is at the end, so the caret cannot be taken for the letter's left side.
  RECT ink{};
  std::vector<COLORREF> withCaretAtEnd;
  {
    Picture before(edit);
    ink = before.InkWithin(firstLetter, Sys(COLOR_WINDOW));
    for (int y = ink.top; y < ink.bottom; ++y) withCaretAtEnd.push_back(before.At(ink.left, y));
  }
  // Moves the caret to the start and compares that column row by row with the colours saved
  // before. If the caret were drawn on the letter, the inverted pixels would differ.
  SendMessageW(edit, EM_SETSEL, 0, 0);
  PumpUntilIdle();
  Picture p(edit);
  const int start = static_cast<SHORT>(LOWORD(static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)))) + 2;
  EXPECT_EQ(p.At(start - 1, 10), RGB(0, 0, 0)) << "the caret before the first character";
  for (int y = ink.top; y < ink.bottom; ++y) {
    EXPECT_EQ(p.At(ink.left, y), withCaretAtEnd[static_cast<size_t>(y - ink.top)]) << "the first column of ink, row " << y;
  }
  EXPECT_LT(start - 1, ink.left) << "the caret is left of the text's ink";
  qs::testing::Shot(edit, "edit_caret");
}

// Puts an active, a disabled and a read-only box in one picture. Units 12 to 17 of the first are
// "beach", and the check on highlight pixels shows that its selection was painted.
TEST_F(EditBoxes, Screenshot) {
  HWND a = MakeEdit(ES_AUTOHSCROLL, u"C:\\pictures\\beach.jpg", RECT{10, 10, 210, 30}, 1);
  MakeEdit(ES_AUTOHSCROLL | WS_DISABLED, u"disabled", RECT{10, 40, 210, 60}, 2);
  MakeEdit(ES_AUTOHSCROLL | ES_READONLY, u"read only", RECT{10, 70, 210, 90}, 3);
  SetFocus(a);
  SendMessageW(a, EM_SETSEL, 12, 17);
  PumpUntilIdle();
  qs::testing::Shot(host, "edits");
  EXPECT_GT(Picture(a).Count(Sys(COLOR_HIGHLIGHT)), 20);
}

// Where each position of a box's text lies, from the text's start.
std::vector<int> Positions(HWND edit) {
  std::vector<int> x;
  const int n = GetWindowTextLengthW(edit);
  const auto at = [&](int i) {
    return static_cast<SHORT>(LOWORD(static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(i), 0))));
  };
  // Taking off the position of unit 0 removes the left margin and the scroll, so boxes scrolled
  // differently can be compared. The loop includes n, the end of the text, so an empty box gives
  // the single value 0.
  for (int i = 0; i <= n; ++i) x.push_back(at(i) - at(0));
  return x;
}

// The same measured afresh: the extent of each start of the text in the font.
std::vector<int> Extents(HFONT font, const std::u16string& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  // A null font stands for the stock GUI font, which is how the tests describe a box that was
  // given none.
  HGDIOBJ old = SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  std::vector<int> x;
  // Measures each beginning of the text from the empty one to the whole, which gives one value
  // more than there are units, as Positions does.
  for (size_t i = 0; i <= text.size(); ++i) {
    SIZE s{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(i), &s);
    x.push_back(s.cx);
  }
  // The old font goes back before the context is deleted, so the caller's font is no longer
  // selected anywhere and can be deleted later.
  SelectObject(dc, old);
  DeleteDC(dc);
  return x;
}

std::u16string TextOf(HWND edit) {
  const CString text = WindowText(edit);
  return std::u16string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// After each change the positions from the box must equal a full measure of its current text. The
// steps share one box and build on each other, so a position left wrong by one step can also show
// up in a later one.
TEST_F(EditBoxes, KeptPositionsEqualAFreshMeasureAfterEachChange) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, u"", RECT{20, 20, 120, 40});
  LOGFONTW big{};
  big.lfHeight = -19;
  big.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectW(&big);
  HFONT font = nullptr;  // the stock GUI font until a step gives one
  // Put there for the step that pastes in the middle.
  qs::controls::SetClipboardText(u"Wide Mauve");
  SetFocus(edit);
  const struct {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"typed at the end", [] { Type(u"C:\\pictures\\beach.jpg"); }},
      {"typed at the start", [] { PressKey(VK_HOME); Type(u"My "); }},
      {"a middle replaced", [&] { SendMessageW(edit, EM_SETSEL, 6, 15); Type(u"WW"); }},
      {"a middle deleted", [&] { SendMessageW(edit, EM_SETSEL, 2, 5); PressKey(VK_BACK); }},
      {"deleted forwards", [] { PressKey(VK_DELETE); PressKey(VK_DELETE); }},
      {"undone", [] { PressKey('Z', kControl); }},
      {"undone twice", [] { PressKey('Z', kControl); }},
      {"pasted in the middle", [&] { SendMessageW(edit, EM_SETSEL, 4, 4); PressKey('V', kControl); }},
      {"a bigger font", [&] { SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(bold), TRUE); font = bold; }},
      {"typed in the bigger font", [] { PressKey(VK_END); Type(u"iiiWWW"); }},
      {"the GUI font again", [&] { SendMessageW(edit, WM_SETFONT, 0, TRUE); font = nullptr; }},
      {"one unit replaced by a wide one", [&] { SendMessageW(edit, EM_SETSEL, 3, 4); Type(u"W"); }},
      {"and by a narrow one", [&] { SendMessageW(edit, EM_SETSEL, 3, 4); Type(u"i"); }},
      {"144 dpi, which the GUI font follows", [] {
         // The font set on the box does not change here, only the resolution. This checks that
         // MeasureKey's dpi fields make the kept widths count as out of date.
         QsSetDeviceCap(LOGPIXELSX, 144);
         QsSetDeviceCap(LOGPIXELSY, 144);
       }},
      {"typed at 144 dpi", [] { PressKey(VK_HOME); Type(u"x"); }},
      {"the text set, as long as it was", [&] { SetWindowTextW(edit, std::u16string(TextOf(edit).size(), u'W').c_str()); }},
      {"typed after setting", [] { PressKey(VK_END); Type(u" 7"); }},
  };
  // The font is read after each step because some steps change it. Setting a text of equal length
  // matters most: neither the key nor the length differs then, so Fit can notice it only if the
  // box reported the change.
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(Positions(edit), Extents(font, TextOf(edit))) << step.what << ": " << WindowText(edit).ToUtf8();
  }
  SendMessageW(edit, EM_SETPASSWORDCHAR, u'*', 0);
  // A password box must place its caret by the character shown, so the expected widths are those
  // of as many stars as the text has units.
  EXPECT_EQ(Positions(edit), Extents(font, std::u16string(TextOf(edit).size(), u'*'))) << "a password box";
  Type(u"abc");
  EXPECT_EQ(Positions(edit), Extents(font, std::u16string(TextOf(edit).size(), u'*'))) << "typed into a password box";
  // The box goes before the font it was once given.
  DestroyWindow(edit);
  DeleteObject(bold);
}

TEST_F(EditBoxes, SurrogatePairsJoinedByTwoChangesMeasureAsOneCharacter) {
  // The halves of a pair go in one at a time, each beside the other: the
  // kept positions must then agree with a box given the whole text at once.
  // U+1D538, a double-struck A, is narrower than the mark a lone half shows.
  const std::u16string pair = u"\xD835\xDD38";
  // If a lone half were as wide as the pair, wrong positions could pass unnoticed, so the test
  // stops here unless the widths differ.
  ASSERT_NE(Extents(nullptr, pair)[2], Extents(nullptr, pair.substr(0, 1))[1]);
  // An empty selection at the index makes EM_REPLACESEL a plain insertion there.
  const auto insertAt = [](HWND edit, int at, const std::u16string& text) {
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(at), at);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  };
  HWND edit = MakeEdit(ES_AUTOHSCROLL, u"ab");
  // The second insertion, at 1, makes EditPositions::Replace mark units 0 to 3 for measuring. That
  // takes in the half already at 2, whose own advance has to drop to nothing.
  insertAt(edit, 1, pair.substr(1));  // the second half, then the first before it
  insertAt(edit, 1, pair.substr(0, 1));
  const std::u16string joined = u"a" + pair + u"b";
  ASSERT_EQ(TextOf(edit), joined);
  HWND fresh = MakeEdit(ES_AUTOHSCROLL, joined.c_str(), RECT{20, 50, 220, 70}, 6);
  const std::vector<int> kept = Positions(edit);
  EXPECT_EQ(kept, Positions(fresh));
  EXPECT_EQ(kept[2], kept[3]) << "the second half adds nothing";
  EXPECT_EQ(kept[3], Extents(nullptr, joined)[3]) << "the pair is the one character a run draws";

  HWND other = MakeEdit(ES_AUTOHSCROLL, u"ab", RECT{20, 80, 220, 100}, 7);
  // In this order the second insertion is at 2, and the unit before it, the first half at 1, has
  // to be measured again.
  insertAt(other, 1, pair.substr(0, 1));  // the first half, then the second after it
  insertAt(other, 2, pair.substr(1));
  EXPECT_EQ(Positions(other), kept);

  // Units 2 to 3 are the second half. Clearing it must also measure the half left at 1 again,
  // since that held the advance of the whole pair.
  SendMessageW(edit, EM_SETSEL, 2, 3);
  SendMessageW(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(Positions(edit), Extents(nullptr, u"a" + pair.substr(0, 1) + u"b")) << "a half left alone is a character of its own";
}

TEST_F(EditBoxes, ThePartOfALongTextInViewLooksAsInABoxThatShowsItAll) {
  // A box draws only what is in view, from its kept positions: the piece a
  // narrow box shows, its text typed key by key, must look as the same piece
  // of a box wide enough for the whole text.
  const std::u16string text = u"C:\\Pictures\\Holiday 2027\\WWii beach (1).jpg";
  HWND wide = MakeEdit(ES_AUTOHSCROLL, text.c_str(), RECT{5, 100, 415, 120}, 6);
  HWND narrow = MakeEdit(ES_AUTOHSCROLL, u"", RECT{20, 20, 120, 40}, 5);
  SetFocus(narrow);
  Type(text.c_str());
  // Moving the focus takes the caret out of the narrow box, where its inverted pixels would count
  // as differences.
  SetFocus(wide);  // no caret in the narrow one
  SendMessageW(narrow, EM_SETSEL, 20, 20);
  PumpUntilIdle();
  const auto left = [](HWND edit) {
    return static_cast<SHORT>(LOWORD(static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, 0, 0))));
  };
  // How far the narrow box's text is shifted against the wide one's. With unit 0 at -60 and at 1,
  // dx is -61, and column 10 of the narrow box is compared with column 71 of the wide one.
  const int dx = left(narrow) - left(wide);
  ASSERT_LT(dx, -40) << "scrolled into the middle";
  ASSERT_LT(Positions(wide).back(), 400) << "the wide box shows it all";
  const Picture a(narrow), b(wide);
  int differ = 0, ink = 0;
  // The rows and columns left out on each side hold the sunken edges, which lie at different
  // places in the text.
  for (int y = 2; y < a.height() - 2; ++y) {
    for (int x = 3; x < a.width() - 3; ++x) {
      differ += a.At(x, y) != b.At(x - dx, y) ? 1 : 0;
      ink += a.At(x, y) != Sys(COLOR_WINDOW) ? 1 : 0;
    }
  }
  EXPECT_EQ(differ, 0);
  // Two blank areas would also be equal, so enough text must have been in the part compared.
  EXPECT_GT(ink, 50);
}

// --- CEdit ---

TEST_F(EditBoxes, WrapperSelectsReplacesAndUndoes) {
  // Created through the wrapper with the host as parent, not by MakeEdit, so that Create is
  // exercised too.
  CEdit edit;
  CWnd* parent = CWnd::FromHandle(host);
  ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 210, 30), parent, 9));
  edit.SetWindowText(u"Sea Shell");
  edit.SetSel(0, 3);
  int start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(0, 3)));
  edit.ReplaceSel(u"Egg", TRUE);
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(u"Egg Shell"));
  EXPECT_TRUE(edit.GetModify());
  EXPECT_TRUE(edit.CanUndo());
  EXPECT_TRUE(edit.Undo());
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(u"Sea Shell"));
  // Selecting from 0 to -1 takes the whole text, so the cut empties the box and the paste must
  // bring it all back from the clipboard.
  edit.SetSel(0, -1);
  edit.Cut();
  EXPECT_EQ(edit.GetWindowTextLength(), 0);
  edit.Paste();
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(u"Sea Shell"));
  edit.SetLimitText(4);
  EXPECT_EQ(edit.GetLimitText(), 4u);
  EXPECT_EQ(edit.GetLineCount(), 1);
  edit.DestroyWindow();
}

}  // namespace
