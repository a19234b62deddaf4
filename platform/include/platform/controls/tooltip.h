// Tooltips ("tooltips_class32"): a small top-level popup with a tool's text,
// shown when the pointer has rested on the tool for the initial delay (on
// the backend's clock) and hidden when the pointer leaves the tool, a
// button is pressed, the autopop delay has passed or the control is
// deactivated. A tool is a rectangle in a window's client area with an id
// (several tools may share an id: the first whose rectangle holds the
// pointer counts), or a whole window (TTF_IDISHWND). The control learns
// where the pointer is only from the mouse messages relayed to it
// (TTM_RELAYEVENT, CToolTipCtrl::RelayEvent); TTF_SUBCLASS is not
// supported. A text of LPSTR_TEXTCALLBACK is asked for with TTN_GETDISPINFO
// (WM_NOTIFY to the tool's window) each time the tip shows. The tip never
// takes the activation, the focus or the pointer.
#pragma once

#include <platform/ui/cwnd.h>

// Styles.
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40
#define TTS_CLOSE 0x80

// TOOLINFOW.uFlags.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTF_PARSELINKS 0x1000
#define TTF_DI_SETITEM 0x8000

// Delays (TTM_SETDELAYTIME).
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

// Messages.
#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_GETTIPBKCOLOR (WM_USER + 22)
#define TTM_GETTIPTEXTCOLOR (WM_USER + 23)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_NEWTOOLRECTW (WM_USER + 52)
#define TTM_GETTOOLINFOW (WM_USER + 53)
#define TTM_SETTOOLINFOW (WM_USER + 54)
#define TTM_HITTESTW (WM_USER + 55)
#define TTM_GETTEXTW (WM_USER + 56)
#define TTM_UPDATETIPTEXTW (WM_USER + 57)
#define TTM_ENUMTOOLSW (WM_USER + 58)
#define TTM_GETCURRENTTOOLW (WM_USER + 59)
#define TTM_ADDTOOL TTM_ADDTOOLW
#define TTM_DELTOOL TTM_DELTOOLW
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTW
#define TTM_GETTOOLINFO TTM_GETTOOLINFOW
#define TTM_SETTOOLINFO TTM_SETTOOLINFOW
#define TTM_HITTEST TTM_HITTESTW
#define TTM_GETTEXT TTM_GETTEXTW
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTW
#define TTM_ENUMTOOLS TTM_ENUMTOOLSW
#define TTM_GETCURRENTTOOL TTM_GETCURRENTTOOLW

// Notifications (WM_NOTIFY to the tool's window; idFrom is the tool's id).
#define TTN_FIRST (0u - 520u)
#define TTN_GETDISPINFOW (TTN_FIRST - 10)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
#define TTN_GETDISPINFO TTN_GETDISPINFOW
#define TTN_NEEDTEXTW TTN_GETDISPINFOW
#define TTN_NEEDTEXT TTN_GETDISPINFOW

#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<INT_PTR>(-1)))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW

struct TOOLINFOW {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPWSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
};
using TTTOOLINFOW = TOOLINFOW;
using LPTOOLINFOW = TOOLINFOW*;
using TOOLINFO = TOOLINFOW;
// The sizes of the structure's older forms, which the control accepts too.
#define TTTOOLINFOW_V1_SIZE offsetof(TOOLINFOW, lParam)
#define TTTOOLINFOW_V2_SIZE offsetof(TOOLINFOW, lpReserved)

struct TTHITTESTINFOW {
  HWND hwnd;
  POINT pt;
  TOOLINFOW ti;
};

struct NMTTDISPINFOW {
  NMHDR hdr;
  LPWSTR lpszText;
  WCHAR szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
using LPNMTTDISPINFOW = NMTTDISPINFOW*;

class QS_API CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  CToolTipCtrl() = default;
  ~CToolTipCtrl() override;

  using CWnd::Create;
  // A hidden tooltip owned by parent's window.
  virtual BOOL Create(CWnd* parent, DWORD style = 0);

  // A tool over `rect` of window's client area (its whole client area when
  // rect is null) with the id; id 0 and no rectangle: the window itself.
  BOOL AddTool(CWnd* window, LPCWSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* window, UINT_PTR id = 0);
  int GetToolCount() const;
  void SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect);
  void UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id = 0);
  void GetText(CString& text, CWnd* window, UINT_PTR id = 0) const;
  // Hands the control a mouse message of a tool's window.
  void RelayEvent(LPMSG msg);
  void Activate(BOOL activate);
  // The initial delay, the others following from it.
  void SetDelayTime(UINT delay);
  void SetDelayTime(DWORD which, int milliseconds);
  int GetDelayTime(DWORD which) const;
  void SetMaxTipWidth(int width);
  void Pop();
  void Update();
};
