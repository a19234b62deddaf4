// CColorPopup's input: the highlight follows the pointer and the arrow keys;
// a release, Return or Space accepts, Escape or a release outside cancels.
#include "controls/color_popup.h"

#include <platform/commdlg/color_dialog.h>

void CColorPopup::OnMouseMove(UINT flags, CPoint point) {
  // The margin strip at the left and top belongs to the first column and row.
  CPoint p = point;
  p.Offset(-m_nGap, -m_nGap);
  const int target = m_rcMoreBox.PtInRect(p) ? CELL_MORE : CellIndex(p.y / m_nCellSize, p.x / m_nCellSize);
  if (target != CELL_NONE && target != m_nHotIndex) ChangeHot(target);
  CWnd::OnMouseMove(flags, point);
}

void CColorPopup::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  const DWORD pos = ::GetMessagePos();
  const POINT screen{GET_X_LPARAM(static_cast<LPARAM>(pos)), GET_Y_LPARAM(static_cast<LPARAM>(pos))};
  EndPick(m_rcPopup.PtInRect(screen) ? kAccept : kCancel);
}

int CColorPopup::KeyTarget(UINT key) const {
  const int last = m_nCellCount - 1;
  if (m_nHotIndex == CELL_NONE) return CELL_MORE;
  if (m_nHotIndex == CELL_MORE) return key == VK_DOWN || key == VK_RIGHT ? 0 : last;
  const int row = CellRow(m_nHotIndex), column = CellColumn(m_nHotIndex);
  int target = CELL_NONE;
  switch (key) {
    case VK_DOWN: target = CellIndex(row + 1, column); break;
    case VK_UP: target = row > 0 ? CellIndex(row - 1, column) : CELL_MORE; break;
    case VK_RIGHT:
      target = column < m_nGridCols - 1 ? CellIndex(row, column + 1) : CellIndex(row + 1, 0);
      break;
    case VK_LEFT:
      if (column > 0)
        target = CellIndex(row, column - 1);
      else
        target = row > 0 ? CellIndex(row - 1, m_nGridCols - 1) : CELL_MORE;
      break;
    default: break;
  }
  // Off the grid's edge the highlight goes to the box.
  return target == CELL_NONE ? CELL_MORE : target;
}

void CColorPopup::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
      ChangeHot(KeyTarget(key));
      CWnd::OnKeyDown(key, repeat, flags);
      return;
    case VK_RETURN:
    case VK_SPACE: EndPick(kAccept); return;
    case VK_ESCAPE: EndPick(kCancel); return;
    default: CWnd::OnKeyDown(key, repeat, flags); return;
  }
}

void CColorPopup::ChangeHot(int index) {
  if (m_nHotIndex >= 0 || m_nHotIndex == CELL_MORE) {
    const int old = m_nHotIndex;
    m_nHotIndex = CELL_NONE;
    RepaintCell(old);
  }
  m_nHotIndex = index;
  RepaintCell(index);
  COLORREF reported = m_crOriginal;
  if (index >= 0) reported = m_crResult = g_namedColors[index].color;
  Notify(UWM_PICKER_TRACK, reported);
}

void CColorPopup::EndPick(PickEnd kind) {
  ReleaseCapture();
  if (kind == kAccept && m_nHotIndex == CELL_MORE) {
    // Any colour at all, from the system's dialog. Meanwhile a cancel (the
    // user switched to another application) is told at once but leaves the
    // window to this call, which tells the dialog's outcome when it returns.
    m_bInColorDialog = TRUE;
    CColorDialog dialog(m_crOriginal, CC_FULLOPEN | CC_ANYCOLOR, this);
    if (dialog.DoModal() == IDOK)
      m_crResult = dialog.GetColor();
    else
      kind = kCancel;
    m_bInColorDialog = FALSE;
  }
  if (kind == kCancel) m_crResult = m_crOriginal;
  const UINT message = kind == kAccept ? UWM_PICKER_ACCEPT : UWM_PICKER_CANCEL;
  Notify(message, m_crResult);
  if (!m_bInColorDialog) DestroyWindow();
}

void CColorPopup::Notify(UINT message, COLORREF color) {
  if (m_pOwnerPicker != nullptr) m_pOwnerPicker->SendMessage(message, color, 0);
}
