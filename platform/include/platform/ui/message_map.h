// Message maps: a class's table from message (or command id and notification
// code) to member handler, built with BEGIN_MESSAGE_MAP/END_MESSAGE_MAP and
// the ON_... entries between. A class declares DECLARE_MESSAGE_MAP(); a
// lookup tries the class's own table, then its base's, up to CCmdTarget's.
//
// Entries for WM_COMMAND and WM_NOTIFY name the control id, the notification
// code and the handler as a member pointer (ON_BN_CLICKED(1239,
// &CMyPage::OnAdd), ON_CBN_SELCHANGE, ON_NOTIFY, ON_CONTROL); the _REFLECT
// entries are the control's own handlers of notifications it sends its
// parent: the parent offers WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and the other
// owner-draw and colour messages to the control first (OnChildNotify), and a
// control that handles one takes it (with _EX the handler's FALSE passes it
// on to the parent).
#pragma once

#include <platform/core/object.h>
#include <platform/ui/messages.h>

class CCmdTarget;
class CWnd;
class CDC;
class CPoint;

using AFX_PMSG = void (CCmdTarget::*)();

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // the message, or WM_COMMAND / WM_NOTIFY (+ WM_REFLECT_BASE)
  UINT nCode;     // the notification code (as a WORD)
  UINT nID;       // the control id, or the first of a range
  UINT nLastID;   // the last id of a range
  UINT_PTR nSig;  // the handler's signature, one of AfxSig
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// WM_COMMAND codes of menus and accelerators.
#define CN_COMMAND 0
// Messages offered back to the control that sent them.
#define WM_REFLECT_BASE 0xBC00
// Stands for the WM_CTLCOLORxxx messages in maps.
#define WM_CTLCOLOR 0x0019
// Sent to a modal window whenever its loop is idle.
#define WM_KICKIDLE 0x036A

// Handler signatures: how a message's parameters become the handler's arguments.
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  AfxSig_vv,        // void ()
  AfxSig_bv,        // BOOL ()
  AfxSig_is,        // int (LPCREATESTRUCT)
  AfxSig_vwp,       // void (UINT flags, CPoint point)
  AfxSig_vwww,      // void (UINT key, UINT repeat, UINT flags)
  AfxSig_vW,        // void (CWnd* other)
  AfxSig_vbh,       // void (BOOL active, DWORD thread)
  AfxSig_vwii,      // void (UINT type, int cx, int cy)
  AfxSig_vii,       // void (int x, int y)
  AfxSig_vw,        // void (UINT_PTR / UINT)
  AfxSig_vb,        // void (BOOL)
  AfxSig_vbw,       // void (BOOL show, UINT status)
  AfxSig_bD,        // BOOL (CDC*)
  AfxSig_wv,        // UINT ()
  AfxSig_lwl,       // LRESULT (WPARAM, LPARAM)
  AfxSig_vOWNER,    // void (int id, LPDRAWITEMSTRUCT / LPMEASUREITEMSTRUCT / ...)
  AfxSig_hDWw,      // HBRUSH (CDC*, CWnd*, UINT ctlType)
  AfxSig_hDw,       // HBRUSH (CDC*, UINT ctlType), reflected
  AfxSig_vwwW,      // void (UINT code, UINT pos, CWnd* scrollBar)
  AfxSig_vwwx,      // void (UINT code, UINT pos), reflected scroll
  AfxSig_vs,        // void (LPDRAWITEMSTRUCT), reflected owner draw
  AfxSig_lp,        // LRESULT (CPoint screenPoint): WM_NCHITTEST
  AfxSig_iWww,      // int (CWnd* desktop, UINT hitTest, UINT message): WM_MOUSEACTIVATE
  AfxSig_vwWb,      // void (UINT state, CWnd* other, BOOL minimized): WM_ACTIVATE
  AfxSigCmd_v,      // void ()              for WM_COMMAND
  AfxSigCmd_b,      // BOOL ()              for WM_COMMAND, _EX reflection
  AfxSigNotify_v,   // void (NMHDR*, LRESULT*)
  AfxSigNotify_b,   // BOOL (NMHDR*, LRESULT*)
};

// What WM_NOTIFY handlers get through OnCmdMsg's extra argument.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  AFX_PMSG pmf;
};

#define DECLARE_MESSAGE_MAP()                       \
 protected:                                         \
  static const AFX_MSGMAP* GetThisMessageMap();     \
  const AFX_MSGMAP* GetMessageMap() const override; \
                                                    \
 public:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                     \
    using ThisClass [[maybe_unused]] = theClass;                                      \
    using TheBaseClass = baseClass;                                                     \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                              \
  {0, 0, 0, 0, AfxSig_end, nullptr}                                                    \
  }                                                                                    \
  ;                                                                                    \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                  \
  }

// A handler as the table holds it, and back. The static_cast in the entry
// checks the handler's signature against the one its entry calls it with;
// the dispatcher converts back to exactly that type before calling, which
// the language guarantees gives the original handler.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
template <class F>
inline AFX_PMSG QsToPmsg(F f) {
  return reinterpret_cast<AFX_PMSG>(f);
}
template <class F>
inline F QsFromPmsg(AFX_PMSG p) {
  return reinterpret_cast<F>(p);
}
#pragma GCC diagnostic pop
#define QS_MSG_PFN(type, fn) QsToPmsg(static_cast<type>(fn))

// --- Commands and notifications ---
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, static_cast<WORD>(id), static_cast<WORD>(id), AfxSigCmd_v, QS_MSG_PFN(void (CCmdTarget::*)(), memberFxn)},
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                        \
  {WM_COMMAND, static_cast<WORD>(wNotifyCode), static_cast<WORD>(id), static_cast<WORD>(id), AfxSigCmd_v, \
   QS_MSG_PFN(void (CCmdTarget::*)(), memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                      \
  {WM_NOTIFY, static_cast<WORD>(static_cast<int>(wNotifyCode)), static_cast<WORD>(id), static_cast<WORD>(id), \
   AfxSigNotify_v, QS_MSG_PFN(void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},

// --- Reflected to the control that sent them ---
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                 \
  {WM_COMMAND + WM_REFLECT_BASE, static_cast<WORD>(wNotifyCode), 0, 0, AfxSigCmd_v, \
   QS_MSG_PFN(void (CCmdTarget::*)(), memberFxn)},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                              \
  {WM_COMMAND + WM_REFLECT_BASE, static_cast<WORD>(wNotifyCode), 0, 0, AfxSigCmd_b, \
   QS_MSG_PFN(BOOL (CCmdTarget::*)(), memberFxn)},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                    \
  {WM_NOTIFY + WM_REFLECT_BASE, static_cast<WORD>(static_cast<int>(wNotifyCode)), 0, 0, AfxSigNotify_v, \
   QS_MSG_PFN(void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                 \
  {WM_NOTIFY + WM_REFLECT_BASE, static_cast<WORD>(static_cast<int>(wNotifyCode)), 0, 0, AfxSigNotify_b, \
   QS_MSG_PFN(BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_WM_CTLCOLOR_REFLECT() \
  {WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0, 0, AfxSig_hDw, QS_MSG_PFN(HBRUSH (CWnd::*)(CDC*, UINT), &ThisClass::CtlColor)},
#define ON_WM_DRAWITEM_REFLECT() \
  {WM_DRAWITEM + WM_REFLECT_BASE, 0, 0, 0, AfxSig_vs, QS_MSG_PFN(void (CWnd::*)(LPDRAWITEMSTRUCT), &ThisClass::DrawItem)},
#define ON_WM_HSCROLL_REFLECT() \
  {WM_HSCROLL + WM_REFLECT_BASE, 0, 0, 0, AfxSig_vwwx, QS_MSG_PFN(void (CWnd::*)(UINT, UINT), &ThisClass::HScroll)},
#define ON_WM_VSCROLL_REFLECT() \
  {WM_VSCROLL + WM_REFLECT_BASE, 0, 0, 0, AfxSig_vwwx, QS_MSG_PFN(void (CWnd::*)(UINT, UINT), &ThisClass::VScroll)},

// --- Any message: LRESULT OnXxx(WPARAM, LPARAM) ---
#define ON_MESSAGE(message, memberFxn) \
  {static_cast<UINT>(message), 0, 0, 0, AfxSig_lwl, QS_MSG_PFN(LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)},

// --- Window messages, each with its handler's fixed name ---
#define QS_ON_WM(msg, sig, type, name) {msg, 0, 0, 0, sig, QS_MSG_PFN(type, &ThisClass::name)},
#define ON_WM_CREATE() QS_ON_WM(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() QS_ON_WM(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() QS_ON_WM(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_CLOSE() QS_ON_WM(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT() QS_ON_WM(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_ERASEBKGND() QS_ON_WM(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE() QS_ON_WM(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() QS_ON_WM(WM_MOVE, AfxSig_vii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_SHOWWINDOW() QS_ON_WM(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_ENABLE() QS_ON_WM(WM_ENABLE, AfxSig_vb, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_TIMER() QS_ON_WM(WM_TIMER, AfxSig_vw, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_MOUSEMOVE() QS_ON_WM(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() QS_ON_WM(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() QS_ON_WM(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() QS_ON_WM(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() QS_ON_WM(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() QS_ON_WM(WM_RBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_KEYDOWN() QS_ON_WM(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() QS_ON_WM(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() QS_ON_WM(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() QS_ON_WM(WM_SYSKEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSCHAR() QS_ON_WM(WM_SYSCHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_SETFOCUS() QS_ON_WM(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() QS_ON_WM(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED() QS_ON_WM(WM_CAPTURECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_GETDLGCODE() QS_ON_WM(WM_GETDLGCODE, AfxSig_wv, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_ACTIVATEAPP() QS_ON_WM(WM_ACTIVATEAPP, AfxSig_vbh, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_QUERYNEWPALETTE() QS_ON_WM(WM_QUERYNEWPALETTE, AfxSig_bv, BOOL (CWnd::*)(), OnQueryNewPalette)
#define ON_WM_PALETTECHANGED() QS_ON_WM(WM_PALETTECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnPaletteChanged)
#define ON_WM_DRAWITEM() QS_ON_WM(WM_DRAWITEM, AfxSig_vOWNER, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() \
  QS_ON_WM(WM_MEASUREITEM, AfxSig_vOWNER, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_CTLCOLOR() QS_ON_WM(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_HSCROLL() QS_ON_WM(WM_HSCROLL, AfxSig_vwwW, void (CWnd::*)(UINT, UINT, CWnd*), OnHScroll)
#define ON_WM_VSCROLL() QS_ON_WM(WM_VSCROLL, AfxSig_vwwW, void (CWnd::*)(UINT, UINT, CWnd*), OnVScroll)
#define ON_WM_NCHITTEST() QS_ON_WM(WM_NCHITTEST, AfxSig_lp, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_MOUSEACTIVATE() \
  QS_ON_WM(WM_MOUSEACTIVATE, AfxSig_iWww, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_ACTIVATE() QS_ON_WM(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_CANCELMODE() QS_ON_WM(WM_CANCELMODE, AfxSig_vv, void (CWnd::*)(), OnCancelMode)

class QS_API CCmdTarget : public CObject {
 public:
  DECLARE_DYNAMIC(CCmdTarget)
  CCmdTarget() = default;

  // Routes a command or notification to this object's map: nCode is the
  // notification code in the low word and the message (0 for WM_COMMAND) in
  // the high word; pExtra is the AFX_NOTIFY of a notification. TRUE when a
  // handler took it.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  friend class CWnd;
};

// The first entry of the map or its bases that handles the message (with
// that code and id); null when none does.
QS_API const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);
