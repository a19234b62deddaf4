// The message box: a dialog of the system built in code, laid out around
// its text in the message font, with its icon painted by itself.
#include <platform/dialogs/message_box.h>

#include <platform/controls/button.h>
#include <platform/controls/static.h>
#include <platform/core/crt.h>
#include <platform/draw/devicecontext.h>
#include <platform/draw/fonts.h>
#include <platform/draw/gdi.h>
#include <platform/draw/sysinfo.h>
#include <platform/resources/module.h>
#include <platform/ui/app.h>

#include "platform/dialogs/dialog_font.h"
#include "platform/dialogs/dialog_window.h"

#include <algorithm>
#include <vector>

namespace {

// One button of the box. The texts are string literals, so nothing here is owned or freed; an
// ampersand marks the letter that presses the button with Alt.
struct MessageBoxButton {
  int id;
  const char16_t* text;
};

// The buttons in their order from left to right. The list is never empty, since a type outside the
// cases gets OK alone, and OnInitDialog relies on that when it calls front().
std::vector<MessageBoxButton> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
    default: return {{IDOK, u"OK"}};
  }
}

// The square that Layout keeps free for the icon; DrawExclamation draws in its columns 0 to 31 and
// rows 1 to 30.
constexpr int kIconSize = 32;

// The warning sign of the classic look: a yellow triangle edged in black
// with a black exclamation mark, drawn row by row.
void DrawExclamation(HDC dc, int left, int top) {
  // Fills one pixel row from x0 up to but not including x1, as FillRect leaves out the right and
  // bottom edges.
  auto row = [&](int y, int x0, int x1, COLORREF colour) {
    RECT r{left + x0, top + y, left + x1, top + y + 1};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  };
  for (int y = 1; y < 31; ++y) {
    // Grows from 0 in row 1 to 15 in row 30, so the outline widens from columns 15 and 16 at the
    // tip to 0 to 31 at the base.
    const int half = (y - 1) * 15 / 29;  // the outline's half width at this row
    row(y, 15 - half, 17 + half, RGB(0, 0, 0));
    if (y >= 3 && y < 29) {
      // One pixel less on each side leaves the black edge. In rows 3 and 4 half is 1 and inner 0,
      // and the extra pixel taken off each side gives the empty span 16 to 16, so the yellow
      // starts in row 5, in columns 14 to 17.
      const int inner = std::max(0, half - 1);
      row(y, 15 - inner + (y < 5 ? 1 : 0), 17 + inner - (y < 5 ? 1 : 0), RGB(255, 255, 0));
    }
  }
  // Drawn after the triangle so that it lies on top. The bar narrows from four pixels to two at
  // row 18, and rows 21 and 22 stay yellow between it and the dot.
  for (int y = 10; y < 21; ++y) row(y, y < 18 ? 14 : 15, y < 18 ? 18 : 17, RGB(0, 0, 0));
  for (int y = 23; y < 26; ++y) row(y, 14, 18, RGB(0, 0, 0));
}

// The program file's name without its folder and suffix.
CString ProgramName() {
  WCHAR path[MAX_PATH]{};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  WCHAR name[_MAX_FNAME];
  _wsplitpath(path, nullptr, nullptr, name, nullptr);
  return CString(name);
}

class CMessageBoxDialog : public CDialog {
 public:
  // The template carries only the style, title and font. The size and the controls wait for
  // Layout, as they depend on the text measured in the dialog's font.
  CMessageBoxDialog(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
      : m_owner(owner), m_text(text != nullptr ? text : u""), m_type(type), m_buttons(ButtonsOf(type)) {
    m_nModalLoopFlags = QS_MLF_SYSTEMDIALOG;
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
    t.title = caption != nullptr ? caption : u"Error";
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    t.hasFont = true;
    // A negative lfHeight is the character height in pixels, turned into points here: -12 at 96
    // pixels per inch gives 12 * 72 / 96 = 9.
    t.pointSize = static_cast<WORD>(std::max(1, MulDiv(-metrics.lfMessageFont.lfHeight, 72, GetDeviceCaps(nullptr, LOGPIXELSY))));
    t.weight = static_cast<WORD>(metrics.lfMessageFont.lfWeight);
    t.faceName = metrics.lfMessageFont.lfFaceName;
    InitModalIndirect(t);
  }

 protected:
  // A child window cannot own a top-level one, so its root window stands in for it.
  HWND SafeOwner() const override { return m_owner != nullptr ? GetAncestor(m_owner, GA_ROOT) : nullptr; }

  BOOL OnInitDialog() override {
    // Layout creates the buttons, so it comes before the default id that names one of them.
    Layout();
    SetDefID(static_cast<UINT>(m_buttons.front().id));
    return TRUE;
  }

  // Ends the box with the id of the button, which MessageBoxW returns. Escape and the close box
  // arrive as IDCANCEL; a Yes/No box has neither that button nor OK alone, so it stays open. TRUE
  // for every command keeps the base class from acting on it.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    const int id = LOWORD(static_cast<DWORD>(wParam));
    const bool ours = std::any_of(m_buttons.begin(), m_buttons.end(), [&](const MessageBoxButton& b) { return b.id == id; });
    if (ours) {
      EndDialog(id);
    } else if (id == IDCANCEL && m_buttons.size() == 1 && m_buttons.front().id == IDOK) {
      // Escape and the close box of a box with OK alone mean OK.
      EndDialog(IDOK);
    }
    return TRUE;
  }

  void OnPaint() {
    PAINTSTRUCT ps;
    // Needed even without an icon: BeginPaint validates the window, and without it WM_PAINT would
    // keep coming.
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if ((m_type & MB_ICONMASK) == MB_ICONEXCLAMATION) DrawExclamation(dc, m_icon.x, m_icon.y);
    ::EndPaint(m_hWnd, &ps);
  }

  DECLARE_MESSAGE_MAP()

 private:
  void Layout() {
    // Lengths are in dialog units, a quarter of the base width and an eighth of the base height.
    // With a base of 6 by 13, dx(7) is 11, dx(50) is 75 and dy(14) is 23.
    const SIZE base = qs::dialogs::DataOf(m_hWnd)->baseUnits;
    auto dx = [&](int units) { return MulDiv(units, base.cx, 4); };
    auto dy = [&](int units) { return MulDiv(units, base.cy, 8); };
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    const bool icon = (m_type & MB_ICONMASK) == MB_ICONEXCLAMATION;
    const int marginX = dx(7), marginY = dy(7);

    // The text, wrapped at five eighths of the screen.
    RECT text{0, 0, GetSystemMetrics(SM_CXSCREEN) * 5 / 8, 0};
    // Measured in the font the static control gets, with ampersands taken literally as SS_NOPREFIX
    // does, so that the control wraps the text as measured here.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, m_text.GetString(), m_text.GetLength(), &text,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteDC(dc);
    const int textWidth = text.right - text.left, textHeight = text.bottom - text.top;
    m_icon = POINT{marginX, marginY};
    const int textLeft = icon ? marginX + kIconSize + dx(7) : marginX;
    // Text lower than the icon is centred beside it: with a margin of 11 and a height of 13 it
    // starts at 11 + 19 / 2 = 20.
    const int textTop = icon && textHeight < kIconSize ? marginY + (kIconSize - textHeight) / 2 : marginY;
    const int contentBottom = std::max(textTop + textHeight, icon ? marginY + kIconSize : 0);

    const int buttonWidth = dx(50), buttonHeight = dy(14), gap = dx(4);
    const int count = static_cast<int>(m_buttons.size());
    const int rowWidth = count * buttonWidth + (count - 1) * gap;
    const int clientWidth = std::max(textLeft + textWidth + marginX, rowWidth + 2 * marginX);
    const int rowTop = contentBottom + dy(7);
    const int clientHeight = rowTop + buttonHeight + marginY;

    Make(u"Static", m_text.GetString(), WS_GROUP | SS_LEFT | SS_NOPREFIX, 0xFFFF,
         RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight}, font);
    int x = (clientWidth - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
      // WS_GROUP on the first button alone puts the row in one group, so the arrow keys move among
      // the buttons.
      const DWORD style = WS_TABSTOP | (i == 0 ? WS_GROUP | BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      Make(u"Button", m_buttons[static_cast<size_t>(i)].text, style, m_buttons[static_cast<size_t>(i)].id,
           RECT{x, rowTop, x + buttonWidth, rowTop + buttonHeight}, font);
      x += buttonWidth + gap;
    }
    // The sizes so far are of the client area; the caption and frame are added before the window
    // is resized.
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void Make(LPCWSTR cls, LPCWSTR text, DWORD style, int id, RECT r, HFONT font) {
    HWND control = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   nullptr, nullptr);
    if (control != nullptr) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }

  HWND m_owner;
  CString m_text;
  UINT m_type;
  std::vector<MessageBoxButton> m_buttons;
  POINT m_icon{0, 0};
};

BEGIN_MESSAGE_MAP(CMessageBoxDialog, CDialog)
  ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  MessageBeep(type & MB_ICONMASK);
  CMessageBoxDialog box(owner, text, caption, type);
  return static_cast<int>(box.DoModal());
}

// The caption must be held in a variable, because MessageBoxW gets a bare pointer to its text.
int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT) {
  HWND owner = GetActiveWindow();
  if (owner == nullptr && AfxGetMainWnd() != nullptr) owner = AfxGetMainWnd()->m_hWnd;
  CWinApp* app = AfxGetApp();
  const CString caption = app != nullptr && app->m_pszAppName != nullptr && app->m_pszAppName[0] != 0
                              ? CString(app->m_pszAppName)
                              : ProgramName();
  return MessageBoxW(owner, lpszText, caption.GetString(), nType);
}
