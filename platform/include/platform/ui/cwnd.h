// CWnd: the class library's window object. A CWnd stands for one window
// (m_hWnd) and handles its messages through its message map:
// - Create/CreateEx make the window with this object attached from its very
//   first message (WM_NCCREATE), so OnCreate runs in this object.
// - SubclassWindow/SubclassDlgItem attach to an existing window (a dialog's
//   control) and route its messages here first; what the map does not
//   handle goes to the window's own procedure (Default, DefWindowProc).
// - Attach/Detach only record which object stands for the handle.
// - FromHandle gives the attached object, or a temporary CWnd that owns
//   nothing (see <platform/handles/wrappers.h>); FromHandlePermanent only
//   the attached one.
// Destroying the window ends with WM_NCDESTROY: OnNcDestroy detaches the
// object and calls PostNcDestroy, where a window that owns itself may
// `delete this`. Destroying the object destroys a window still attached.
//
// The modal loop (RunModalLoop) pumps messages until EndModalLoop; when it
// runs out of messages it is idle: it sends WM_KICKIDLE to its window and
// lets the automation interface act (see <platform/automation/automation.h>).
#pragma once

#include <platform/core/cstring.h>
#include <platform/draw/dc.h>
#include <platform/draw/geometry.h>
#include <platform/ui/input.h>
#include <platform/ui/message_map.h>
#include <platform/ui/paint.h>
#include <platform/ui/window.h>

class CDataExchange;
class CFont;

// CWnd::m_nFlags.
#define WF_CONTINUEMODAL 0x0001
#define WF_MODALLOOP 0x0002

// RunModalLoop flags.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004
// This platform: the loop of a system dialog (common dialogs, message box).
// Each message goes only to the modal window's own PreTranslateMessage (its
// dialog keys), not up through the owners' objects as the class library's
// loop does.
#define QS_MLF_SYSTEMDIALOG 0x8000

// The window procedure of every window a CWnd handles.
QS_API LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class QS_API CWnd : public CCmdTarget {
 public:
  DECLARE_DYNCREATE(CWnd)
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  // REQUIRES: a real object (check a pointer for null before asking it).
  HWND GetSafeHwnd() const { return m_hWnd; }
  bool operator==(const CWnd& other) const { return other.m_hWnd == m_hWnd; }

  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  // --- Attaching ---
  static CWnd* FromHandle(HWND window);
  static CWnd* FromHandlePermanent(HWND window);
  // REQUIRES: this object stands for no window. FALSE for null or a window
  // another object stands for.
  BOOL Attach(HWND window);
  HWND Detach();
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // --- Creating and destroying ---
  // className may be one RegisterClassW or AfxRegisterWndClass made, or a
  // built-in class name.
  virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      void* context = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL DestroyWindow();

  // --- Message handling ---
  // Called with the object attached and before messages are routed to it
  // (by SubclassWindow and by Create); a control class sets its styles here.
  virtual void PreSubclassWindow();
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // What the map leaves: the window's procedure before subclassing, else DefWindowProcW.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default handling of the message being handled now.
  LRESULT Default();
  virtual void PostNcDestroy();
  // A notification this window sent its parent, offered back to it first
  // (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM,
  // WM_COMPAREITEM, WM_HSCROLL, WM_VSCROLL, WM_CTLCOLORxxx). TRUE: handled.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  static BOOL ReflectLastMsg(HWND child, LRESULT* pResult = nullptr);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Called by the message loop for each message, from the target window up
  // its parents, before it is dispatched; TRUE means handled (not dispatched).
  virtual BOOL PreTranslateMessage(MSG* msg);
  static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
  virtual void DoDataExchange(CDataExchange* pDX);
  // Runs DoDataExchange: FALSE loads the controls from the members, TRUE
  // saves and validates them; FALSE when a control's text was refused
  // (see <platform/dialogs/data_exchange.h>, which defines it).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // The window a modal window is to be owned by: the top-level window of
  // parent, or of the application's main window when parent is null (null
  // when there is none). topLevel (when given) receives the same.
  static CWnd* GetSafeOwner(CWnd* parent = nullptr, HWND* topLevel = nullptr);

  // --- Modal loop ---
  // Pumps messages until EndModalLoop; returns its result (-1 when the loop
  // ended because WM_QUIT came or the window went).
  int RunModalLoop(DWORD flags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int result);

  // --- Message handlers of the entries in <platform/ui/message_map.h> ---
  // Each does the default handling unless said otherwise.
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  // Default handling, then detaches and calls PostNcDestroy.
  void OnNcDestroy();
  void OnClose();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnShowWindow(BOOL show, UINT status);
  void OnEnable(BOOL enable);
  void OnTimer(UINT_PTR id);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSysChar(UINT ch, UINT repeat, UINT flags);
  void OnSetFocus(CWnd* oldWnd);
  void OnKillFocus(CWnd* newWnd);
  void OnCaptureChanged(CWnd* wnd);
  UINT OnGetDlgCode();
  void OnActivateApp(BOOL active, DWORD threadId);
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* focusWnd);
  // Offered to the control first (reflection), else the default.
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType);
  void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
  void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
  LRESULT OnNcHitTest(CPoint point);
  int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnCancelMode();

  // --- Tree, text, styles ---
  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetWindow(UINT command) const;
  CWnd* GetDlgItem(int id) const;
  HWND GetDlgItem(int id, HWND* window) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  BOOL IsChild(const CWnd* wnd) const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
  void SetWindowText(LPCWSTR text);
  int GetWindowText(LPWSTR buffer, int size) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCWSTR text);
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;

  // --- Geometry and state ---
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
  void MapWindowPoints(CWnd* to, LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
  void CenterWindow(CWnd* alternateOwner = nullptr);
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;

  // --- Painting ---
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC* BeginPaint(LPPAINTSTRUCT paint);
  void EndPaint(LPPAINTSTRUCT paint);
  // A temporary CDC on a context the caller gives back with ReleaseDC.
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);

  // --- Input ---
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  BOOL SetForegroundWindow();
  static CWnd* GetDesktopWindow();
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc);
  BOOL KillTimer(UINT_PTR id);

  // --- Messages ---
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  WNDPROC m_pfnSuper = nullptr;  // the window's procedure before this object took it
  UINT m_nFlags = 0;
  int m_nModalResult = 0;

 protected:
  DECLARE_MESSAGE_MAP()
};

// What DoModal does around its loop, for every kind of modal window: the
// owner's top-level window is disabled while the object lives (when it was
// enabled), then enabled again and, when shown, activated.
class QS_API QsModalOwner {
 public:
  explicit QsModalOwner(HWND owner);
  ~QsModalOwner();
  QsModalOwner(const QsModalOwner&) = delete;
  QsModalOwner& operator=(const QsModalOwner&) = delete;
  HWND Owner() const { return m_owner; }

 private:
  HWND m_owner;
  bool m_disabled = false;
};

// The class name of a window class with these settings, registered on
// first use (one per distinct combination), with DefWindowProcW as its
// procedure. The text stays valid for the life of the process.
QS_API LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                   HICON icon = nullptr);
