// CColorPopup: metrics, layout, the cell geometry and the window's life.
#include "controls/color_popup.h"

#include <vector>

BEGIN_MESSAGE_MAP(CColorPopup, CWnd)
  ON_WM_NCDESTROY()
  ON_WM_LBUTTONUP()
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_WM_KILLFOCUS()
  ON_WM_ACTIVATEAPP()
  ON_MESSAGE(WM_QS_GETPARTS, &CColorPopup::OnGetParts)
END_MESSAGE_MAP()

CColorPopup::CColorPopup(CPoint point, COLORREF color, CWnd* owner, LPCWSTR moreText) {
  InitMetrics();
  m_crOriginal = m_crResult = color;
  m_pOwnerPicker = owner;
  m_strMoreText = moreText;

  // One class for every popup: the system keeps the screen under it, and
  // all popups share one device context.
  LPCWSTR className = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
                                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), nullptr);
  if (!CreateEx(0, className, u"", WS_POPUP | WS_VISIBLE, point.x, point.y, 100, 100,
                owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr))
    return;

  LayoutPopup();
  AddCellTips();
  FindMarkedCell(color);
  SetCapture();
}

CColorPopup::~CColorPopup() {
  m_fontText.DeleteObject();
  m_paletteCells.DeleteObject();
  if (m_tipNames.GetSafeHwnd() != nullptr) m_tipNames.DestroyWindow();
}

int CColorPopup::Scaled(int length) const {
  if (m_nLogPixelsX == 96) return length;
  const double factor = m_nLogPixelsX / 96.0;
  // Screens only slightly denser than 96 keep the 96 sizes.
  const double scale = factor < 1.1 ? 1.0 : factor;
  return static_cast<int>(length * scale + 0.5);
}

void CColorPopup::InitMetrics() {
  HDC screen = ::GetDC(nullptr);
  m_nLogPixelsX = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);

  m_nCellCount = kNamedColorCount;
  m_nCellSize = Scaled(18);
  m_nGap = Scaled(::GetSystemMetrics(SM_CXEDGE));
  // Room for the swatch inside the gap on both sides.
  if (m_nCellSize - 2 * m_nGap - Scaled(2) < Scaled(5)) m_nCellSize = 2 * m_nGap + Scaled(2) + Scaled(5);
  m_nHotIndex = m_nMarkedIndex = CELL_NONE;
  m_bInColorDialog = FALSE;

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  m_fontText.CreateFontIndirect(&metrics.lfMessageFont);

  // A palette of the table's colours, for palette devices.
  std::vector<BYTE> buffer(sizeof(LOGPALETTE) + (kNamedColorCount - 1) * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(kNamedColorCount);
  for (int i = 0; i < kNamedColorCount; ++i) {
    const COLORREF c = g_namedColors[i].color;
    palette->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
  m_paletteCells.CreatePalette(palette);
}

void CColorPopup::LayoutPopup() {
  CDC* dc = GetDC();
  CFont* oldFont = dc->SelectObject(&m_fontText);
  const CSize text = dc->GetTextExtent(m_strMoreText);
  dc->SelectObject(oldFont);
  ReleaseDC(dc);
  const int textWidth = text.cx + 2 * m_nGap;
  const int textHeight = text.cy + 4 * m_nGap + Scaled(2);

  m_nGridCols = 14;
  m_nGridRows = m_nCellCount / m_nGridCols + (m_nCellCount % m_nGridCols != 0 ? 1 : 0);

  CRect window;
  GetWindowRect(&window);
  m_rcPopup.SetRect(window.left, window.top, window.left + 2 * m_nGap + m_nGridCols * m_nCellSize,
                    window.top + 2 * m_nGap + m_nGridRows * m_nCellSize);
  if (textWidth > m_rcPopup.Width()) m_rcPopup.right = window.left + textWidth;
  const int width = m_rcPopup.Width(), height = m_rcPopup.Height();
  m_rcMoreBox.SetRect(m_nGap, height, width - m_nGap, height + m_nGap + textHeight);
  m_rcPopup.bottom += 3 * m_nGap + textHeight;

  // Keep to the primary screen: left of the right edge, right of the left
  // one, and above the button when there is no room below it.
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  if (m_rcPopup.right > screenWidth) m_rcPopup.OffsetRect(screenWidth - m_rcPopup.right, 0);
  if (m_rcPopup.left < 0) m_rcPopup.OffsetRect(-m_rcPopup.left, 0);
  if (m_rcPopup.bottom > screenHeight) {
    CRect button;
    if (m_pOwnerPicker != nullptr) m_pOwnerPicker->GetWindowRect(&button);
    m_rcPopup.OffsetRect(0, -(m_rcPopup.Height() + button.Height()));
  }
  MoveWindow(&m_rcPopup, TRUE);
}

void CColorPopup::AddCellTips() {
  // Without the tooltip control the popup works as well, only without names.
  if (!m_tipNames.Create(this)) return;
  // One id for every tool: the cells are told apart by their rectangles.
  for (int i = 0; i < m_nCellCount; ++i) {
    CRect cell;
    CellRect(i, &cell);
    m_tipNames.AddTool(this, g_namedColors[i].name, &cell, 1);
  }
}

void CColorPopup::FindMarkedCell(COLORREF color) {
  m_nMarkedIndex = CELL_MORE;
  for (int i = 0; i < m_nCellCount; ++i) {
    if (g_namedColors[i].color == color) {
      m_nMarkedIndex = i;
      return;
    }
  }
}

BOOL CColorPopup::CellRect(int index, RECT* rect) const {
  if (index == CELL_MORE) {
    *rect = m_rcMoreBox;
    return TRUE;
  }
  if (index < 0 || index >= m_nCellCount) return FALSE;
  rect->left = CellColumn(index) * m_nCellSize + m_nGap;
  rect->top = CellRow(index) * m_nCellSize + m_nGap;
  rect->right = rect->left + m_nCellSize;
  rect->bottom = rect->top + m_nCellSize;
  return TRUE;
}

int CColorPopup::CellRow(int index) const {
  if (index == CELL_MORE) return CELL_MORE;
  if (index < 0 || index >= m_nCellCount) return CELL_NONE;
  return index / m_nGridCols;
}

int CColorPopup::CellColumn(int index) const {
  if (index == CELL_MORE) return CELL_MORE;
  if (index < 0 || index >= m_nCellCount) return CELL_NONE;
  return index % m_nGridCols;
}

int CColorPopup::CellIndex(int row, int column) const {
  if (row == CELL_MORE || column == CELL_MORE) return CELL_MORE;
  if (row < 0 || column < 0 || row >= m_nGridRows || column >= m_nGridCols) return CELL_NONE;
  const int index = row * m_nGridCols + column;
  return index < m_nCellCount ? index : CELL_NONE;
}

LRESULT CColorPopup::OnGetParts(WPARAM, LPARAM lParam) {
  auto* query = reinterpret_cast<QsPartQuery*>(lParam);
  if (query == nullptr) return FALSE;
  CRect client;
  GetClientRect(&client);
  for (int i = 0; i < m_nCellCount; ++i) {
    CRect cell;
    if (query->Wants(QS_PART_CELL, i) && CellRect(i, &cell)) {
      query->Add(QS_PART_CELL, g_namedColors[i].name, i, cell, client);
    }
  }
  query->Add(QS_PART_BUTTON, m_strMoreText, 0, m_rcMoreBox, client);
  return TRUE;
}

BOOL CColorPopup::PreTranslateMessage(MSG* msg) {
  if (m_tipNames.GetSafeHwnd() != nullptr) m_tipNames.RelayEvent(msg);
  // The popup keeps the mouse: anything that took it (the button's own
  // release, a focus change) gives it back with the next message. Not while
  // the colour dialog it opened is up: the mouse is the dialog's then.
  if (!m_bInColorDialog && ::GetCapture() != m_hWnd) SetCapture();
  return CWnd::PreTranslateMessage(msg);
}

void CColorPopup::OnNcDestroy() {
  CWnd::OnNcDestroy();
  delete this;
}

void CColorPopup::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  ReleaseCapture();
}

void CColorPopup::OnActivateApp(BOOL active, DWORD threadId) {
  CWnd::OnActivateApp(active, threadId);
  if (!active) EndPick(kCancel);
}

BOOL CColorPopup::OnQueryNewPalette() {
  Invalidate(TRUE);
  return CWnd::OnQueryNewPalette();
}

void CColorPopup::OnPaletteChanged(CWnd* focusWnd) {
  CWnd::OnPaletteChanged(focusWnd);
  if (focusWnd == nullptr || focusWnd->m_hWnd != m_hWnd) Invalidate(TRUE);
}
