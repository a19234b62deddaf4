// The header control ("SysHeader32"): a row of column titles whose
// dividers a user drags to change a column's width. A list view in report
// view makes one as its child; it can also stand on its own.
//
// Items are kept in order, each with a width, a text and a format. Dragging
// the divider at an item's right edge tracks that item's width live:
// HDN_BEGINTRACKW (a non-zero answer refuses), then for every move
// HDN_TRACKW, HDN_ITEMCHANGINGW (non-zero refuses) and HDN_ITEMCHANGEDW, and
// HDN_ENDTRACKW on release (HDS_FULLDRAG or not, the width follows the
// pointer). Where items of width 0 follow a divider, pressing just right of
// it (HHT_ONDIVOPEN) drags the first of them open, so a hidden column can be
// shown again. HDM_SETITEMW sends HDN_ITEMCHANGINGW and HDN_ITEMCHANGEDW too.
// With HDS_BUTTONS items click like buttons (HDN_ITEMCLICKW on release
// over the item); a double click on a divider sends HDN_DIVIDERDBLCLICKW.
// Notifications go to the parent by WM_NOTIFY with an NMHEADERW.
#pragma once

#include <platform/ui/cwnd.h>

#define WC_HEADERW u"SysHeader32"

// Styles.
#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080

// Messages.
#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_INSERTITEMW (HDM_FIRST + 10)
#define HDM_GETITEMW (HDM_FIRST + 11)
#define HDM_SETITEMW (HDM_FIRST + 12)

// Notifications.
#define HDN_FIRST (0u - 300u)
#define HDN_ITEMCHANGINGW (HDN_FIRST - 20)
#define HDN_ITEMCHANGEDW (HDN_FIRST - 21)
#define HDN_ITEMCLICKW (HDN_FIRST - 22)
#define HDN_ITEMDBLCLICKW (HDN_FIRST - 23)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define HDN_BEGINTRACKW (HDN_FIRST - 26)
#define HDN_ENDTRACKW (HDN_FIRST - 27)
#define HDN_TRACKW (HDN_FIRST - 28)

// HDITEMW.mask.
#define HDI_WIDTH 0x0001
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_ORDER 0x0080

// HDITEMW.fmt.
#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
#define HDF_JUSTIFYMASK 0x0003
#define HDF_STRING 0x4000

// HDHITTESTINFO.flags.
#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

struct HDITEMW {
  UINT mask;
  int cxy;
  LPWSTR pszText;
  HBITMAP hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
  UINT type;
  void* pvFilter;
  UINT state;
};
using LPHDITEMW = HDITEMW*;
using HDITEM = HDITEMW;
using LPHDITEM = HDITEMW*;

struct NMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;  // 0 left, 1 right, 2 middle
  HDITEMW* pitem;
};
using LPNMHEADERW = NMHEADERW*;
using NMHEADER = NMHEADERW;
using LPNMHEADER = NMHEADERW*;

struct HDHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
};
using LPHDHITTESTINFO = HDHITTESTINFO*;

// HDM_LAYOUT: given the rectangle the header may take (prc), says where
// the header goes (pwpos) and leaves in prc what remains below it.
struct HDLAYOUT {
  RECT* prc;
  WINDOWPOS* pwpos;
};
using LPHDLAYOUT = HDLAYOUT*;

class QS_API CHeaderCtrl : public CWnd {
 public:
  DECLARE_DYNAMIC(CHeaderCtrl)
  CHeaderCtrl() = default;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetItemCount() const;
  // The index of the new item, -1 on failure.
  int InsertItem(int pos, HDITEM* item);
  BOOL DeleteItem(int pos);
  BOOL GetItem(int pos, HDITEM* item) const;
  BOOL SetItem(int pos, HDITEM* item);
  BOOL GetItemRect(int index, LPRECT rect) const;
  int HitTest(LPHDHITTESTINFO info);
  BOOL Layout(HDLAYOUT* layout);
};
