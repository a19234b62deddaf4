// CColorPopup: the drop-down grid of the 140 named colours (14 x 10) with a
// "More Colors..." box below that opens the system colour dialog. It is a
// modeless top-level window owned by the picker button's window; it holds
// the mouse capture while open and reports to the button with
// UWM_PICKER_TRACK (highlight moved), UWM_PICKER_ACCEPT (a colour chosen) or
// UWM_PICKER_CANCEL (abandoned), all sent with lParam 0. Each cell shows its
// colour's name as a tooltip. Asked for its named parts (WM_QS_GETPARTS) it
// gives each cell ("cell", the colour's name, its index) and the
// "More Colors..." box ("button"), so a script finds them where they are.
//
// Ownership: allocate with new; construction creates and shows the window at
// once. From then on the popup owns itself and deletes itself when its
// window is destroyed (the pick ended, or the owner went). If the window
// cannot be created (GetSafeHwnd() is null after construction) the object
// stays with its creator, who deletes it.
#pragma once

#include <platform/platform.h>
#include <platform/controls/tooltip.h>
#include <platform/ui/parts.h>

#include "controls/named_colors.h"
#include "controls/picker_messages.h"

// Cell indexes besides the colour cells 0 to 139.
#define CELL_NONE (-1)
#define CELL_MORE (-2)

class CColorPopup : public CWnd {
 public:
  // `point`: the screen position of the popup's top-left corner (the
  // button's left and bottom); `owner`: the button, which gets every message.
  CColorPopup(CPoint point, COLORREF color, CWnd* owner, LPCWSTR moreText);
  ~CColorPopup() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnNcDestroy();
  void OnLButtonUp(UINT flags, CPoint point);
  void OnPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* focusWnd);
  void OnKillFocus(CWnd* newWnd);
  void OnActivateApp(BOOL active, DWORD threadId);
  LRESULT OnGetParts(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  enum PickEnd { kAccept, kCancel };

  void InitMetrics();
  // A length at 96 dots per inch scaled to the screen's.
  int Scaled(int length) const;
  void LayoutPopup();
  void AddCellTips();
  void FindMarkedCell(COLORREF color);
  void ChangeHot(int index);
  // Ends the pick; the window is destroyed (and this object deleted) unless
  // the colour dialog is still open.
  void EndPick(PickEnd kind);
  void Notify(UINT message, COLORREF color);
  void PaintCell(CDC* dc, int index);
  void PaintMoreBox(CDC* dc);
  // Draws one cell straight onto the window.
  void RepaintCell(int index);
  int KeyTarget(UINT key) const;

  BOOL CellRect(int index, RECT* rect) const;
  int CellRow(int index) const;
  int CellColumn(int index) const;
  int CellIndex(int row, int column) const;

  int m_nCellCount = kNamedColorCount;
  int m_nGridCols = 14;
  int m_nGridRows = 10;
  int m_nCellSize = 18;
  int m_nGap = 2;
  int m_nHotIndex = CELL_NONE;
  int m_nMarkedIndex = CELL_NONE;
  CString m_strMoreText;
  CRect m_rcMoreBox;
  CRect m_rcPopup;
  CFont m_fontText;
  CPalette m_paletteCells;
  COLORREF m_crOriginal = 0;
  COLORREF m_crResult = 0;
  CToolTipCtrl m_tipNames;
  CWnd* m_pOwnerPicker = nullptr;
  BOOL m_bInColorDialog = FALSE;
  int m_nLogPixelsX = 96;
};
