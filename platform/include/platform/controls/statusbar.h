// Status bars ("msctls_statusbar32"): a strip along the bottom of the parent's
// client area (CCS_TOP puts it at the top) split into parts, each showing a
// text in a sunken box. The parts are given by their right edges
// (SB_SETPARTS; -1 reaches the right end); SB_SIMPLE shows one text over the
// whole strip instead, kept apart from the parts' texts. The bar places
// itself: at creation and on every WM_SIZE its parent passes on to it, it
// takes the parent's width and the height of its font's line plus its
// borders (CCS_NORESIZE keeps the rectangle it was given). Texts are drawn
// in the status font; SBT_NOBORDERS and SBT_POPOUT change the box, owner-
// drawn parts are not supported. The bar never takes the focus.
#pragma once

#include <platform/ui/cwnd.h>

#define STATUSCLASSNAMEW u"msctls_statusbar32"

// Common control styles.
#define CCS_TOP 0x00000001L
#define CCS_NOMOVEY 0x00000002L
#define CCS_BOTTOM 0x00000003L
#define CCS_NORESIZE 0x00000004L
#define CCS_NOPARENTALIGN 0x00000008L
#define CCS_NODIVIDER 0x00000040L

#define SBARS_SIZEGRIP 0x0100
#define SBARS_TOOLTIPS 0x0800

#define SB_SETTEXTW (WM_USER + 11)
#define SB_GETTEXTW (WM_USER + 13)
#define SB_GETTEXTLENGTHW (WM_USER + 12)
#define SB_SETPARTS (WM_USER + 4)
#define SB_GETPARTS (WM_USER + 6)
#define SB_GETBORDERS (WM_USER + 7)
#define SB_SETMINHEIGHT (WM_USER + 8)
#define SB_SIMPLE (WM_USER + 9)
#define SB_GETRECT (WM_USER + 10)
#define SB_ISSIMPLE (WM_USER + 14)
#define SB_SETTEXT SB_SETTEXTW
#define SB_GETTEXT SB_GETTEXTW
#define SB_GETTEXTLENGTH SB_GETTEXTLENGTHW

// The part index of SB_SETTEXT and SB_GETTEXT that stands for the simple text.
#define SB_SIMPLEID 0x00FF

// Drawing types, in the high byte of SB_SETTEXT's wParam.
#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
#define SBT_RTLREADING 0x0400
#define SBT_OWNERDRAW 0x1000

class QS_API CStatusBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CStatusBarCtrl)

 public:
  CStatusBarCtrl() = default;
  ~CStatusBarCtrl() override;

  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  BOOL SetText(LPCWSTR text, int part, int type = 0);
  CString GetText(int part, int* type = nullptr) const;
  // REQUIRES: count parts' right edges in `rightEdges`, the last may be -1.
  BOOL SetParts(int count, const int* rightEdges);
  int GetParts(int count, int* rightEdges) const;
  BOOL GetRect(int part, LPRECT rect) const;
  void SetSimple(BOOL simple = TRUE);
  BOOL IsSimple() const;
};
