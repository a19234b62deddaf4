/*
 * Gives control window procedures their common steps: answering font messages, getting colours
 * from the parent, reporting to it, and drawing. It keeps no state and works on the handles passed
 * in. Messages to the parent are sent, not posted, so its handler has run when the call returns
 * and may even have destroyed the control.
 */
#include "platform/controls/control_kit.h"

#include <platform/draw/gdi.h>
#include <platform/ui/input.h>
#include <platform/ui/messages.h>
#include <platform/ui/paint.h>

#include <algorithm>
#include <cstring>

namespace qs::controls {

HFONT FontOf(HFONT given) {
  return given != nullptr ? given : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

bool FontMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font, LRESULT* result) {
  // Answers the font as stored, so null when none was set, not the stock font that FontOf would
  // draw with.
  if (message == WM_GETFONT) {
    *result = reinterpret_cast<LRESULT>(font);
    return true;
  }
  if (message != WM_SETFONT) return false;
  font = reinterpret_cast<HFONT>(wParam);
  if (LOWORD(static_cast<DWORD>(lParam)) != 0) InvalidateRect(control, nullptr, TRUE);
  *result = 0;
  return true;
}

HBRUSH AskParentForColors(HWND control, HDC dc, UINT ctlColorMessage) {
  const WPARAM w = reinterpret_cast<WPARAM>(dc);
  const LPARAM l = reinterpret_cast<LPARAM>(control);
  HWND parent = GetParent(control);
  LRESULT brush = 0;
  if (parent != nullptr) brush = SendMessageW(parent, ctlColorMessage, w, l);
  // Reached both without a parent and when the parent answers 0.
  if (brush == 0) brush = DefWindowProcW(control, ctlColorMessage, w, l);
  return reinterpret_cast<HBRUSH>(brush);
}

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (parent == nullptr) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
               reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, UINT code, NMHDR* header) {
  HWND parent = GetParent(control);
  // Without a parent the header stays unfilled and the answer is 0.
  if (parent == nullptr) return 0;
  header->hwndFrom = control;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  header->code = code;
  return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

void Fill(HDC dc, const RECT& r, int sysColor) { FillRect(dc, &r, GetSysColorBrush(sysColor)); }

void FillColor(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Ring(HDC dc, const RECT& r, int topLeftColor, int bottomRightColor) {
  // For r = {0, 0, 4, 3} the left side stops at y 1 and the top at x 2, leaving pixels (3, 0) and
  // (0, 2) to the second colour.
  if (r.right <= r.left || r.bottom <= r.top) return;
  Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeftColor);
  Fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeftColor);
  Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRightColor);
  Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRightColor);
}

void DrawControlText(HDC dc, LPCWSTR text, int length, RECT r, UINT format, bool disabled) {
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  if (!disabled) {
    DrawTextW(dc, text, length, &r, format);
  } else {
    // The highlight copy goes first so that the shadow copy covers it where they overlap.
    const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    DrawTextW(dc, text, length, &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    DrawTextW(dc, text, length, &r, format);
    SetTextColor(dc, old);
  }
  SetBkMode(dc, oldMode);
}

int LineHeight(HDC dc) {
  // Zeroed, so a failed query gives height 0.
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  return tm.tmHeight;
}

// The coordinates are signed: during capture a point left of the window has a negative x, which
// LOWORD would turn into a large positive one.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The high bit means down; the low bit is only the toggle state.
bool KeyHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace qs::controls
