// The "Edit" window class, single line: text, caret and selection, typing
// and editing keys, the mouse, the process clipboard, horizontal scrolling;
// and CEdit.
#include <platform/controls/edit.h>

#include "platform/controls/clipboard.h"
#include "platform/controls/control_kit.h"
#include "platform/controls/edit_positions.h"
#include "platform/ui/builtin_class.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace qs::controls;

// Fits an int, as EditData::limit and the EM_GETLIMITTEXT answer need; EM_LIMITTEXT turns 0 and
// larger values into it.
constexpr int kNoLimit = 0x7FFFFFFE;

struct EditData : qs::ui::ControlData {
  std::u16string text;
  int anchor = 0;  // where the selection started
  int caret = 0;   // its moving end, where the caret is
  int scroll = 0;  // pixels of the text hidden to the left
  HFONT font = nullptr;
  bool focused = false;
  bool selecting = false;  // the left button went down here and is held
  bool modified = false;
  int limit = kNoLimit;
  WCHAR password = u'*';
  int leftMargin = 1;
  int rightMargin = 1;
  // One step of undo: what the last change took away from where, how much
  // it put there, and the selection before it.
  bool canUndo = false;
  size_t undoStart = 0;
  std::u16string undoRemoved;
  size_t undoInserted = 0;
  int undoAnchor = 0, undoCaret = 0;
  // Where the shown text's units lie, told of every change of the text.
  EditPositions positions;

  int SelStart() const { return std::min(anchor, caret); }
  int SelEnd() const { return std::max(anchor, caret); }
  bool HasSelection() const { return anchor != caret; }
};

EditData* DataOf(HWND window) { return qs::ui::ControlDataAs<EditData>(window); }
DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }

// The password character shown for each unit, or 0 when the text shows.
char16_t PasswordShown(HWND window, const EditData* d) {
  return (StyleOf(window) & ES_PASSWORD) != 0 ? d->password : 0;
}

// What is shown of a text: itself, or the password character for each unit.
class Shown {
 public:
  Shown(HWND window, const EditData* d, std::u16string_view text) {
    const char16_t password = PasswordShown(window, d);
    if (password != 0) m_masked.assign(text.size(), password);
    m_view = password != 0 ? std::u16string_view(m_masked) : text;
  }
  Shown(HWND window, const EditData* d) : Shown(window, d, d->text) {}
  Shown(const Shown&) = delete;  // the view may point into the mask
  Shown& operator=(const Shown&) = delete;
  std::u16string_view View() const { return m_view; }
  const char16_t* Data() const { return m_view.data(); }

 private:
  std::u16string m_masked;
  std::u16string_view m_view;
};

// The formatting rectangle in client coordinates.
RECT FormattingArea(HWND window, const EditData* d) {
  RECT client;
  GetClientRect(window, &client);
  return RECT{client.left + d->leftMargin, client.top, client.right - d->rightMargin, client.bottom};
}

// Where each position of the text lies, in pixels from the text's start:
// x[i] is the left of unit i; x[size] the end (the box's kept positions, good
// until the text or the font changes). Glyph advances are whole pixels and
// not kerned, so a run's width is the sum of its units'.
struct Layout {
  const std::vector<int>& x;
  int lineHeight = 0;
  RECT area{};  // the formatting rectangle in client coordinates
  int origin = 0;  // client x of the text's start (after scrolling and alignment)
  int top = 0;

  int Width() const { return x.back(); }
  int Units() const { return static_cast<int>(x.size()) - 1; }
  int ClientX(int index) const { return origin + x[static_cast<size_t>(index)]; }
  // The position nearest to a client x: the first whose unit's middle lies
  // beyond it (the positions only grow, so the middles do too).
  int IndexAt(int clientX) const {
    const int target = clientX - origin;
    int lo = 0, hi = Units();
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (target < (x[static_cast<size_t>(mid)] + x[static_cast<size_t>(mid) + 1] + 1) / 2) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo;
  }
  // The units whose glyphs may reach into the area: the others lie more
  // than two lines' height beyond its edges, further than any glyph reaches
  // past its advance.
  std::pair<int, int> UnitsInView() const {
    const int slack = 2 * lineHeight;
    const auto begin = x.begin(), end = x.end() - 1;
    const int first = static_cast<int>(std::upper_bound(begin + 1, x.end(), area.left - slack - origin) - begin) - 1;
    const int last = static_cast<int>(std::lower_bound(begin, end, area.right + slack - origin) - begin);
    return {std::max(0, first), std::max(first, last)};
  }
};

MeasureKey KeyOf(HWND window, const EditData* d, HDC dc) {
  return MeasureKey{FontOf(d->font), GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), PasswordShown(window, d)};
}

Layout Measure(HWND window, EditData* d, HDC given = nullptr) {
  HDC dc = given != nullptr ? given : GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOf(d->font));
  Layout l{d->positions.Fit(dc, KeyOf(window, d, dc), Shown(window, d).View())};
  l.lineHeight = LineHeight(dc);
  SelectObject(dc, old);
  if (given == nullptr) ReleaseDC(window, dc);
  RECT client;
  GetClientRect(window, &client);
  l.area = FormattingArea(window, d);
  l.top = std::max<int>(0, (client.bottom - l.lineHeight) / 2);
  const int room = l.area.right - l.area.left;
  l.origin = l.area.left - d->scroll;
  if (l.Width() < room) {
    const DWORD align = StyleOf(window) & (ES_CENTER | ES_RIGHT);
    if (align == ES_CENTER) l.origin = l.area.left + (room - l.Width()) / 2;
    if (align == ES_RIGHT) l.origin = l.area.right - l.Width() - 1;
  }
  return l;
}

// Scrolls so that the caret is in view, and no further than the text needs.
void ScrollToCaret(HWND window, EditData* d) {
  Layout l = Measure(window, d);
  // At least 1, so that margins wider than the box do not give a negative room.
  const int room = std::max<int>(1, l.area.right - l.area.left);
  const int caretX = l.x[static_cast<size_t>(d->caret)];
  // Moves by the least that shows the caret. With room 100, a text of 250 and the caret at its
  // end, scroll becomes 250 - 100 + 1 = 151 and the caret stands on pixel 99, the last one. The
  // clamp then pulls the text back when it has become shorter, down to 0 for one that fits.
  if (caretX - d->scroll < 0) d->scroll = caretX;
  if (caretX - d->scroll > room - 1) d->scroll = caretX - room + 1;
  d->scroll = std::clamp(d->scroll, 0, std::max(0, l.Width() - room + 1));
}

void Redraw(HWND window) {
  // No erase is asked for because Paint fills the whole client area itself. UpdateWindow paints
  // before returning, so the caller's next step finds the new state on the screen.
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// Both ends are clamped to the text, so callers may pass positions outside it. Text, undo step and
// modified flag stay as they are, and no EN_ code is sent.
void Select(HWND window, EditData* d, int anchor, int caret) {
  const int n = static_cast<int>(d->text.size());
  d->anchor = std::clamp(anchor, 0, n);
  d->caret = std::clamp(caret, 0, n);
  ScrollToCaret(window, d);
  Redraw(window);
}

// The text changed: the parent hears EN_UPDATE before it is shown and
// EN_CHANGE after.
void Changed(HWND window, EditData* d) {
  ScrollToCaret(window, d);
  NotifyParent(window, EN_UPDATE);
  // The parent may destroy the window while it handles EN_UPDATE. From here on the function uses
  // the handle and not d, and a caller that needs d after Changed must fetch it again with DataOf.
  if (!IsWindow(window)) return;
  Redraw(window);
  NotifyParent(window, EN_CHANGE);
}

// Replaces `count` units from `start` with `insert`, keeping the positions
// told; the units taken away.
std::u16string Splice(EditData* d, size_t start, size_t count, std::u16string_view insert) {
  std::u16string removed = d->text.substr(start, count);
  d->text.replace(start, count, insert);
  d->positions.Replace(start, count, insert.size());
  return removed;
}

// The width the text would have with [start, end) replaced by `insert`.
int WidthWith(HWND window, const EditData* d, int start, int end, std::u16string_view insert) {
  std::u16string text = d->text.substr(0, static_cast<size_t>(start));
  text += insert;
  text += std::u16string_view(d->text).substr(static_cast<size_t>(end));
  const Shown shown(window, d, text);
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOf(d->font));
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, shown.Data(), static_cast<int>(shown.View().size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

// Replaces the selection with `insert`, as far as the limit and, without
// ES_AUTOHSCROLL, the box's width allow. FALSE when nothing could go in.
bool ReplaceSelection(HWND window, EditData* d, std::u16string insert, bool byUser) {
  const int start = d->SelStart(), end = d->SelEnd();
  const size_t kept = d->text.size() - static_cast<size_t>(end - start);
  const size_t room = static_cast<size_t>(d->limit) > kept ? static_cast<size_t>(d->limit) - kept : 0;
  bool clipped = false;
  if (insert.size() > room) {
    insert.resize(room);
    clipped = true;
  }
  if (!insert.empty() && (StyleOf(window) & ES_AUTOHSCROLL) == 0) {
    // A box that does not scroll takes only what it can show: the longest
    // start of the insert with which the text fits (widths grow with it).
    const RECT area = FormattingArea(window, d);
    const int room = area.right - area.left - 1;
    const std::u16string_view whole(insert);
    size_t lo = 0, hi = insert.size();
    while (lo < hi) {
      const size_t mid = lo + (hi - lo + 1) / 2;
      if (WidthWith(window, d, start, end, whole.substr(0, mid)) <= room) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    if (lo < insert.size()) {
      insert.resize(lo);
      clipped = true;
    }
  }
  if (clipped && byUser) {
    MessageBeep(0);
    NotifyParent(window, EN_MAXTEXT);
    if (!IsWindow(window)) return false;
  }
  if (insert.empty() && start == end) return false;
  d->canUndo = true;
  d->undoAnchor = d->anchor;
  d->undoCaret = d->caret;
  d->undoStart = static_cast<size_t>(start);
  d->undoInserted = insert.size();
  d->undoRemoved = Splice(d, static_cast<size_t>(start), static_cast<size_t>(end - start), insert);
  d->anchor = d->caret = start + static_cast<int>(insert.size());
  d->modified = true;
  Changed(window, d);
  return true;
}

bool ReadOnly(HWND window) { return (StyleOf(window) & ES_READONLY) != 0; }

void Copy(HWND window, EditData* d) {
  // Hidden text is kept off the clipboard, and without a selection the clipboard keeps what it
  // had.
  if (!d->HasSelection() || (StyleOf(window) & ES_PASSWORD) != 0) return;
  SetClipboardText(d->text.substr(static_cast<size_t>(d->SelStart()), static_cast<size_t>(d->SelEnd() - d->SelStart())));
}

void Paste(HWND window, EditData* d) {
  if (ReadOnly(window)) return;
  // One line: the first line of what was copied.
  std::u16string text = ClipboardText();
  const size_t stop = text.find_first_of(u"\r\n");
  if (stop != std::u16string::npos) text.resize(stop);
  // A paste with any unit other than a digit is refused whole, not filtered: "12a" inserts
  // nothing.
  if ((StyleOf(window) & ES_NUMBER) != 0 &&
      std::any_of(text.begin(), text.end(), [](char16_t c) { return c < u'0' || c > u'9'; })) {
    MessageBeep(0);
    return;
  }
  ReplaceSelection(window, d, text, true);
}

void Undo(HWND window, EditData* d) {
  if (!d->canUndo) return;
  // Undoing twice gives back what the first undo took away.
  const size_t start = std::min(d->undoStart, d->text.size());
  const size_t inserted = std::min(d->undoInserted, d->text.size() - start);
  std::u16string removed = std::move(d->undoRemoved);
  d->undoRemoved = Splice(d, start, inserted, removed);
  d->undoInserted = removed.size();
  std::swap(d->anchor, d->undoAnchor);
  std::swap(d->caret, d->undoCaret);
  d->modified = true;
  Changed(window, d);
}

// Blanks and tabs alone separate words, so punctuation counts as part of the word it touches.
bool IsWordUnit(char16_t c) { return c != u' ' && c != u'\t'; }

// Ctrl+Left/Right: to the start of the previous or next word.
int WordLeft(const std::u16string& t, int i) {
  while (i > 0 && !IsWordUnit(t[static_cast<size_t>(i) - 1])) --i;
  while (i > 0 && IsWordUnit(t[static_cast<size_t>(i) - 1])) --i;
  // In "one two" position 7 leads to 4, and 4 steps over the blank and on to 0.
  return i;
}
// Passes the rest of the current word and then the blanks after it: in "one two" 0 leads to 4, and
// 4 leads to 7, the end.
int WordRight(const std::u16string& t, int i) {
  const int n = static_cast<int>(t.size());
  while (i < n && IsWordUnit(t[static_cast<size_t>(i)])) ++i;
  while (i < n && !IsWordUnit(t[static_cast<size_t>(i)])) ++i;
  return i;
}

// Extending keeps the anchor and moves the caret alone; otherwise both land on `to` and the
// selection closes.
void MoveCaret(HWND window, EditData* d, int to, bool extend) {
  Select(window, d, extend ? d->anchor : to, to);
}

void KeyDown(HWND window, EditData* d, WPARAM key) {
  const bool shift = KeyHeld(VK_SHIFT), control = KeyHeld(VK_CONTROL);
  const int n = static_cast<int>(d->text.size());
  switch (key) {
    // With a single line, Up and Down act as Left and Right.
    case VK_LEFT:
    case VK_UP:
      // A plain arrow closes a selection at its edge instead of moving on from the caret: with 2
      // to 5 selected, Left goes to 2 and Right to 5.
      if (!shift && !control && d->HasSelection()) return MoveCaret(window, d, d->SelStart(), false);
      return MoveCaret(window, d, control ? WordLeft(d->text, d->caret) : std::max(0, d->caret - 1), shift);
    case VK_RIGHT:
    case VK_DOWN:
      if (!shift && !control && d->HasSelection()) return MoveCaret(window, d, d->SelEnd(), false);
      return MoveCaret(window, d, control ? WordRight(d->text, d->caret) : std::min(n, d->caret + 1), shift);
    case VK_HOME: return MoveCaret(window, d, 0, shift);
    case VK_END: return MoveCaret(window, d, n, shift);
    case VK_DELETE:
      if (shift) {
        Copy(window, d);
      } else if (!d->HasSelection()) {
        if (d->caret >= n) return;
        d->anchor = d->caret + 1;
      }
      if (!ReadOnly(window)) ReplaceSelection(window, d, u"", true);
      return;
    case VK_INSERT:
      // Ctrl+Insert copies and Shift+Insert pastes, the older pair of clipboard keys.
      if (control) Copy(window, d);
      if (shift) Paste(window, d);
      return;
    default: return;
  }
}

// Takes text and the control codes that Ctrl with a letter produces; keys without a character go
// through KeyDown.
void Char(HWND window, EditData* d, WPARAM wParam) {
  const char16_t c = static_cast<char16_t>(wParam);
  switch (c) {
    case 0x01: Select(window, d, 0, static_cast<int>(d->text.size())); return;  // Ctrl+A
    case 0x03: Copy(window, d); return;                                         // Ctrl+C
    case 0x16: Paste(window, d); return;                                        // Ctrl+V
    case 0x18:                                                                  // Ctrl+X
      Copy(window, d);
      // Copy refuses a password, so its text is not removed either; it would be lost without
      // having reached the clipboard.
      if (!ReadOnly(window) && (StyleOf(window) & ES_PASSWORD) == 0) ReplaceSelection(window, d, u"", true);
      return;
    case 0x1A: if (!ReadOnly(window)) Undo(window, d); return;                  // Ctrl+Z
    case 0x08:                                                                  // Backspace
      if (ReadOnly(window)) return;
      if (!d->HasSelection()) {
        if (d->caret == 0) return;
        // Selects the unit before the caret and lets ReplaceSelection remove it. Undo therefore
        // brings the unit back selected: after Backspace at 2 in "abc", anchor is 1 and caret 2
        // again.
        d->anchor = d->caret - 1;
      }
      ReplaceSelection(window, d, u"", true);
      return;
    default: break;
  }
  if (c < 0x20 || c == 0x7F) return;  // Return, Tab, Escape and the other controls are the dialog's
  if (ReadOnly(window)) {
    MessageBeep(0);
    return;
  }
  const DWORD style = StyleOf(window);
  if ((style & ES_NUMBER) != 0 && (c < u'0' || c > u'9')) {
    MessageBeep(0);
    return;
  }
  char16_t typed = c;
  // The case styles change the letters a to z and A to Z; other letters go in as typed.
  if ((style & ES_UPPERCASE) != 0 && c >= u'a' && c <= u'z') typed = static_cast<char16_t>(c - u'a' + u'A');
  if ((style & ES_LOWERCASE) != 0 && c >= u'A' && c <= u'Z') typed = static_cast<char16_t>(c - u'A' + u'a');
  ReplaceSelection(window, d, std::u16string(1, typed), true);
}

void SelectWordAt(HWND window, EditData* d, int i) {
  const std::u16string& t = d->text;
  const int n = static_cast<int>(t.size());
  int start = std::min(i, n), end = std::min(i, n);
  // IndexAt rounds to the nearest position, so a click on the right half of a word's last letter
  // gives the blank behind it. Stepping back one finds the word: in "one two" position 3 becomes 2
  // and 0 to 3 is selected. Between two blanks the run of blanks is selected instead.
  if (start < n && !IsWordUnit(t[static_cast<size_t>(start)]) && start > 0) --start, --end;
  const bool word = start < n && IsWordUnit(t[static_cast<size_t>(start)]);
  while (start > 0 && IsWordUnit(t[static_cast<size_t>(start) - 1]) == word) --start;
  while (end < n && IsWordUnit(t[static_cast<size_t>(end)]) == word) ++end;
  Select(window, d, start, end);
}

void Paint(HWND window, EditData* d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  const int saved = SaveDC(dc);
  const DWORD style = StyleOf(window);
  const bool disabled = (style & WS_DISABLED) != 0;
  RECT client;
  GetClientRect(window, &client);
  HBRUSH background =
      AskParentForColors(window, dc, (disabled || (style & ES_READONLY) != 0) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  FillRect(dc, &client, background);
  const Layout l = Measure(window, d, dc);
  SelectObject(dc, FontOf(d->font));
  if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  IntersectClipRect(dc, l.area.left, l.area.top, l.area.right, l.area.bottom);
  const Shown shown(window, d);
  const bool showSelection = d->HasSelection() && (d->focused || (style & ES_NOHIDESEL) != 0);
  const int selStart = showSelection ? d->SelStart() : 0, selEnd = showSelection ? d->SelEnd() : 0;
  // Only what can be seen is drawn, cut between whole characters.
  // Plain variables, not a structured binding: clang before 16 lets no lambda capture one.
  const auto inView = l.UnitsInView();
  int first = inView.first, last = inView.second;
  const std::u16string_view units = shown.View();
  auto isLow = [&](int i) { return i > 0 && i < static_cast<int>(units.size()) && units[i] >= 0xDC00 && units[i] < 0xE000; };
  if (isLow(first)) --first;
  if (isLow(last)) ++last;
  auto run = [&](int from, int to) {
    from = std::max(from, first);
    to = std::min(to, last);
    if (to > from) TextOutW(dc, l.ClientX(from), l.top, shown.Data() + from, to - from);
  };
  run(0, selStart);
  if (selEnd > selStart) {
    RECT band{l.ClientX(selStart), l.top, l.ClientX(selEnd), l.top + l.lineHeight};
    FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    run(selStart, selEnd);
    SetTextColor(dc, old);
  }
  run(selEnd, static_cast<int>(units.size()));
  RestoreDC(dc, saved);
  if (d->focused) {
    // The caret: a line one pixel wide that inverts what it covers, in the
    // column just before its position, so it stands between two characters
    // and never over the next one's first column (at the start it is in
    // the margin, which is why it is drawn outside the text's clip).
    const int x = std::clamp<int>(l.ClientX(d->caret) - 1, client.left, l.area.right - 1);
    PatBlt(dc, x, l.top, 1, l.lineHeight, DSTINVERT);
  }
  EndPaint(window, &ps);
}

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  EditData* d = DataOf(window);
  if (d == nullptr && message != WM_NCCREATE) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE: {
      auto data = std::make_unique<EditData>();
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) data->text = cs->lpszName;
      qs::ui::SetControlData(window, std::move(data));
      // A bordered edit box shows the sunken 3-D edge instead of a line.
      const DWORD style = StyleOf(window);
      if ((style & WS_BORDER) != 0) {
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(style & ~static_cast<DWORD>(WS_BORDER)));
        SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
      }
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_PAINT: Paint(window, d); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      d->font = reinterpret_cast<HFONT>(wParam);
      ScrollToCaret(window, d);
      if (LOWORD(static_cast<DWORD>(lParam)) != 0) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d->font);
    case WM_SETTEXT:
      DefWindowProcW(window, message, wParam, lParam);
      d->text = lParam != 0 ? std::u16string(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string();
      d->positions.Forget();
      d->anchor = d->caret = 0;
      d->scroll = 0;
      d->modified = false;
      d->canUndo = false;
      Changed(window, d);
      return TRUE;
    case WM_GETTEXT: return CopyText(d->text, reinterpret_cast<LPWSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(d->text.size());
    case WM_ENABLE:
    case WM_SIZE:
      ScrollToCaret(window, d);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
      d->focused = true;
      Redraw(window);
      NotifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      d->focused = false;
      d->selecting = false;
      if (GetCapture() == window) ReleaseCapture();
      Redraw(window);
      NotifyParent(window, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != window) SetFocus(window);
      if ((d = DataOf(window)) == nullptr || GetFocus() != window) return 0;
      const int at = Measure(window, d).IndexAt(PointOf(lParam).x);
      d->selecting = true;
      SetCapture(window);
      MoveCaret(window, d, at, KeyHeld(VK_SHIFT));
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      SelectWordAt(window, d, Measure(window, d).IndexAt(PointOf(lParam).x));
      return 0;
    case WM_MOUSEMOVE:
      if (d->selecting) MoveCaret(window, d, Measure(window, d).IndexAt(PointOf(lParam).x), true);
      return 0;
    case WM_LBUTTONUP:
      if (d->selecting) {
        d->selecting = false;
        if (GetCapture() == window) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED: d->selecting = false; return 0;
    case WM_KEYDOWN: KeyDown(window, d, wParam); return 0;
    case WM_CHAR: Char(window, d, wParam); return 0;
    case WM_CUT:
      Copy(window, d);
      [[fallthrough]];
    case WM_CLEAR:
      if (!ReadOnly(window)) ReplaceSelection(window, d, u"", false);
      return 0;
    case WM_COPY: Copy(window, d); return 0;
    case WM_PASTE: Paste(window, d); return 0;
    case WM_UNDO:
    case EM_UNDO:
      if (!d->canUndo) return FALSE;
      Undo(window, d);
      return TRUE;
    case EM_CANUNDO: return d->canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: d->canUndo = false; return 0;
    case EM_GETSEL: {
      const DWORD start = static_cast<DWORD>(d->SelStart()), end = static_cast<DWORD>(d->SelEnd());
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = end;
      if (start > 0xFFFF || end > 0xFFFF) return -1;
      return MAKELRESULT(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_SETSEL: {
      const int n = static_cast<int>(d->text.size());
      const int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
      if (start == -1) {
        Select(window, d, d->caret, d->caret);
      } else {
        Select(window, d, std::max(0, start), (end < 0 || end > n) ? n : end);
      }
      return 0;
    }
    case EM_REPLACESEL: {
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      ReplaceSelection(window, d, text != nullptr ? std::u16string(text) : std::u16string(), false);
      // A replacement that may not be undone leaves nothing to undo.
      if ((d = DataOf(window)) != nullptr && wParam == 0) d->canUndo = false;
      return 0;
    }
    case EM_SCROLLCARET:
      ScrollToCaret(window, d);
      Redraw(window);
      return TRUE;
    case EM_LIMITTEXT:
      d->limit = (wParam == 0 || wParam > static_cast<WPARAM>(kNoLimit)) ? kNoLimit : static_cast<int>(wParam);
      return 0;
    case EM_GETLIMITTEXT: return d->limit;
    case EM_GETMODIFY: return d->modified ? TRUE : FALSE;
    case EM_SETMODIFY: d->modified = wParam != 0; return 0;
    case EM_SETREADONLY: {
      const DWORD style = StyleOf(window);
      SetWindowLongW(window, GWL_STYLE,
                     static_cast<LONG>(wParam != 0 ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY))));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
      d->password = static_cast<WCHAR>(wParam);
      const DWORD style = StyleOf(window);
      SetWindowLongW(window, GWL_STYLE,
                     static_cast<LONG>(wParam != 0 ? (style | ES_PASSWORD) : (style & ~static_cast<DWORD>(ES_PASSWORD))));
      ScrollToCaret(window, d);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case EM_GETPASSWORDCHAR: return (StyleOf(window) & ES_PASSWORD) != 0 ? d->password : 0;
    case EM_SETMARGINS:
      if ((wParam & EC_LEFTMARGIN) != 0) d->leftMargin = LOWORD(static_cast<DWORD>(lParam));
      if ((wParam & EC_RIGHTMARGIN) != 0) d->rightMargin = HIWORD(static_cast<DWORD>(lParam));
      if (wParam == EC_USEFONTINFO) d->leftMargin = d->rightMargin = 1;
      ScrollToCaret(window, d);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case EM_GETMARGINS:
      return MAKELRESULT(static_cast<WORD>(d->leftMargin), static_cast<WORD>(d->rightMargin));
    case EM_GETRECT:
      if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = Measure(window, d).area;
      return 0;
    case EM_GETLINECOUNT: return 1;
    case EM_LINEINDEX: return (static_cast<int>(wParam) <= 0) ? 0 : -1;
    case EM_LINEFROMCHAR: return 0;
    case EM_LINELENGTH:
      if (static_cast<int>(wParam) == -1) return static_cast<LRESULT>(d->text.size()) - (d->SelEnd() - d->SelStart());
      return static_cast<LRESULT>(d->text.size());
    case EM_GETFIRSTVISIBLELINE: {
      // One line: the first position in view.
      const Layout l = Measure(window, d);
      return l.IndexAt(l.area.left);
    }
    case EM_POSFROMCHAR: {
      const Layout l = Measure(window, d);
      if (wParam > d->text.size()) return -1;
      return MAKELRESULT(static_cast<WORD>(l.ClientX(static_cast<int>(wParam))), static_cast<WORD>(l.top));
    }
    case EM_CHARFROMPOS:
      return MAKELRESULT(static_cast<WORD>(Measure(window, d).IndexAt(GET_X_LPARAM(lParam))), 0);
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

// Without CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive, and a double click could not select a word.
const qs::ui::BuiltInClass kEditClass{u"Edit", EditProc, CS_DBLCLKS | CS_PARENTDC, 0, 0, IDC_IBEAM};

}  // namespace

// --- CEdit ---
IMPLEMENT_DYNAMIC(CEdit, CWnd)

CEdit::~CEdit() = default;

// The class name must match the one in kEditClass. A null text makes the box start empty.
BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"Edit", nullptr, style, rect, parent, id);
}

DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
void CEdit::GetSel(int& start, int& end) const {
  // Asks through pointers, so positions above 65535 arrive whole, unlike in the packed form.
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}
void CEdit::SetSel(DWORD selection, BOOL noScroll) {
  // The signed cast turns a high word of 0xFFFF into -1, so a packed 0 and -1 still selects
  // everything.
  SetSel(static_cast<SHORT>(LOWORD(selection)), static_cast<SHORT>(HIWORD(selection)), noScroll);
}
void CEdit::SetSel(int start, int end, BOOL noScroll) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}
void CEdit::ReplaceSel(LPCWSTR text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
void CEdit::LimitText(int maxChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
// Another name for the message LimitText sends, so 0 lifts the limit here too.
void CEdit::SetLimitText(UINT maxChars) { SendMessage(EM_SETLIMITTEXT, maxChars); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly))); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
int CEdit::LineLength(int line) const { return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(line))); }
CPoint CEdit::PosFromChar(UINT index) const {
  const auto r = static_cast<DWORD>(SendMessage(EM_POSFROMCHAR, index));
  // Scrolled text can lie left of the box, so the words are read as signed; an index past the end
  // comes back as (-1, -1).
  return CPoint(static_cast<SHORT>(LOWORD(r)), static_cast<SHORT>(HIWORD(r)));
}
int CEdit::CharFromPos(CPoint point) const {
  return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
}
void CEdit::SetPasswordChar(WCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, ch); }
WCHAR CEdit::GetPasswordChar() const { return static_cast<WCHAR>(SendMessage(EM_GETPASSWORDCHAR)); }
void CEdit::SetMargins(UINT left, UINT right) {
  // Passes both flags, so each call sets both margins, left in the low word and right in the high
  // one.
  SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(static_cast<WORD>(left), static_cast<WORD>(right)));
}
DWORD CEdit::GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }
