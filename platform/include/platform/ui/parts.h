// Named parts: what a window shows a person that is no window of its own (a
// tab, a list's row, a header's column, an open combo list's item, a colour
// cell, a box of a dialog), each with the name a person reads on it and
// where it lies. A window with parts answers WM_QS_GETPARTS, the platform's
// own message for it (as accessibility interfaces are asked for through a
// message): it adds its parts to the QsPartQuery that lParam points to and
// returns TRUE. A window without parts leaves the message to DefWindowProc,
// which returns 0.
//
// Automation, the window list and scripts find and click parts through this
// message only, so the window that draws a part is the one place that knows
// where it is.
#pragma once

#include <platform/core/cstring.h>
#include <platform/ui/window.h>

#include <vector>

// wParam 0, lParam a QsPartQuery*; TRUE when the window has parts. In the
// system's own range, so no window class's WM_USER messages and no
// program's WM_APP messages can meet it, at a number the system leaves free.
#define WM_QS_GETPARTS 0x03DC

// The kinds of part the platform's windows answer with.
#define QS_PART_TAB u"tab"        // a tab control's tab; its caption
#define QS_PART_ROW u"row"        // a list's row; the text of its first column
#define QS_PART_COLUMN u"column"  // a header's column; its title
#define QS_PART_ITEM u"item"      // an open combo list's item; its text
#define QS_PART_CELL u"cell"      // a grid's cell; what its tooltip calls it
#define QS_PART_BUTTON u"button"  // a button drawn inside a window; its text
#define QS_PART_BOX u"box"        // a dialog's box, a window of its own; its label

struct QsPart {
  CString kind;        // one of the QS_PART_... kinds
  CString name;        // as the window holds it, "&" marks and all ("&Images")
  int index = 0;       // among the window's parts of its kind, from 0
  RECT rect{0, 0, 0, 0};  // client coordinates; outside the client area when scrolled away
  HWND window = nullptr;  // a part that is a window of its own, else null
};

struct QsPartQuery {
  LPCWSTR kind = nullptr;  // only parts of this kind; null for every kind
  int index = -1;          // only the part with this index; -1 for all
  bool shownOnly = false;  // only parts at least partly inside the client area
  std::vector<QsPart> parts;

  // Whether a part of this kind and index is asked for (before its
  // rectangle is known).
  bool Wants(LPCWSTR partKind, int partIndex) const {
    return (kind == nullptr || CString(kind).Compare(partKind) == 0) && (index < 0 || index == partIndex);
  }
  // Adds the part unless shownOnly and it lies wholly outside `client`.
  void Add(LPCWSTR partKind, const CString& name, int partIndex, const RECT& rect, const RECT& client,
           HWND window = nullptr) {
    if (!Wants(partKind, partIndex)) return;
    if (shownOnly && (rect.right <= client.left || rect.left >= client.right || rect.bottom <= client.top ||
                      rect.top >= client.bottom)) {
      return;
    }
    parts.push_back(QsPart{CString(partKind), name, partIndex, rect, window});
  }
};
