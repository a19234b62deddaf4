// CColorPopup's painting: a full repaint through an off-screen bitmap, and
// single cells drawn straight onto the window when the highlight moves.
#include "controls/color_popup.h"

namespace {

// The highlight of the hot and the marked cell: a pale yellow ground and an
// orange outline, the same in every colour scheme.
constexpr COLORREF kHighlightBack = RGB(0xFC, 0xF1, 0xC2);
constexpr COLORREF kHighlightLine = RGB(0xF2, 0x95, 0x36);

void Highlight(CDC* dc, const CRect& r, bool lit) {
  dc->FillSolidRect(&r, lit ? kHighlightBack : ::GetSysColor(COLOR_WINDOW));
  if (lit) dc->Draw3dRect(&r, kHighlightLine, kHighlightLine);
}

}  // namespace

void CColorPopup::OnPaint() {
  PAINTSTRUCT ps;
  CDC* dc = BeginPaint(&ps);
  CRect client;
  GetClientRect(&client);

  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height());
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  memory.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));

  for (int i = 0; i < m_nCellCount; ++i) PaintCell(&memory, i);
  PaintCell(&memory, CELL_MORE);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  memory.Draw3dRect(&client, shadow, shadow);

  dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(oldBitmap);
  EndPaint(&ps);
}

void CColorPopup::PaintCell(CDC* dc, int index) {
  CRect cell;
  if (!CellRect(index, &cell)) return;
  if (index == CELL_MORE) {
    PaintMoreBox(dc);
    return;
  }

  // A palette device shows the swatches in the table's own colours.
  CPalette* oldPalette = nullptr;
  const bool paletteDevice = (dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
  if (paletteDevice) {
    oldPalette = dc->SelectPalette(&m_paletteCells, FALSE);
    dc->RealizePalette();
  }

  Highlight(dc, cell, index == m_nHotIndex || index == m_nMarkedIndex);

  CRect swatch = cell;
  swatch.DeflateRect(m_nGap + 1, m_nGap + 1);
  CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CBrush brush(0x02000000 | g_namedColors[index].color);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Rectangle(&swatch);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);

  if (paletteDevice) dc->SelectPalette(oldPalette, FALSE);
}

void CColorPopup::PaintMoreBox(CDC* dc) {
  CRect r = m_rcMoreBox;
  r.top += 2 * m_nGap;
  dc->FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));

  // An etched separator between the grid and the box.
  const int left = m_rcMoreBox.left + 2 * m_nGap;
  const int length = m_rcMoreBox.Width() - 4 * m_nGap;
  dc->FillSolidRect(left, m_rcMoreBox.top, length, 1, ::GetSysColor(COLOR_BTNSHADOW));
  dc->FillSolidRect(left, m_rcMoreBox.top + 1, length, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));

  r.DeflateRect(1, 1);
  Highlight(dc, r, m_nHotIndex == CELL_MORE || m_nMarkedIndex == CELL_MORE);

  CFont* oldFont = dc->SelectObject(&m_fontText);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(m_strMoreText, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}

void CColorPopup::RepaintCell(int index) {
  CDC* dc = GetDC();
  PaintCell(dc, index);
  ReleaseDC(dc);
}
