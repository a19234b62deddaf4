// CColorPicker: size, drawing, and the pick it runs through a popup.
#include "controls/color_picker.h"

#include "controls/color_popup.h"

#include <algorithm>

#include <platform/uxtheme/uxtheme.h>

// Supplies the run-time class information that DDX_PickerColor relies on to tell a picker from any
// other bound button.
IMPLEMENT_DYNCREATE(CColorPicker, CButton)

BEGIN_MESSAGE_MAP(CColorPicker, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, &CColorPicker::OnClicked)
  ON_WM_CREATE()
  ON_MESSAGE(UWM_PICKER_TRACK, &CColorPicker::OnPickerTrack)
  ON_MESSAGE(UWM_PICKER_ACCEPT, &CColorPicker::OnPickerAccept)
  ON_MESSAGE(UWM_PICKER_CANCEL, &CColorPicker::OnPickerCancel)
END_MESSAGE_MAP()

CColorPicker::CColorPicker() : m_crColor(::GetSysColor(COLOR_BTNFACE)), m_strMoreText(u"More Colors...") {}

CColorPicker::~CColorPicker() = default;

void CColorPicker::SetColor(COLORREF color) {
  m_crColor = color;
  // Before the window exists the colour is only stored, and the first paint picks it up. With a
  // window, RDW_UPDATENOW repaints before the call returns, so all state that DrawItem reads must
  // be set beforehand.
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorPicker::PreSubclassWindow() {
  // Without the owner-draw style the button would paint itself and DrawItem would not be called.
  ModifyStyle(0, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
  // A dialog control bound to this class later gets no WM_CREATE here, so it is sized at this
  // point; OnCreate covers windows made in code.
  AdjustSize();
}

int CColorPicker::OnCreate(LPCREATESTRUCT cs) {
  if (CButton::OnCreate(cs) == -1) return -1;
  AdjustSize();
  return 0;
}

// Fits the control to the system metrics: the arrow is square, the height follows from it, and the
// width is kept unless it is too small. With edges of 2 and scroll thumbs of 17, the arrow is 17,
// the height 21 and the least width 38.
void CColorPicker::AdjustSize() {
  const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
  const int arrowWidth = std::max(5 * edgeX, ::GetSystemMetrics(SM_CXHTHUMB));
  const int arrowHeight = std::max(5 * edgeY, ::GetSystemMetrics(SM_CYVTHUMB));
  const int arrow = std::max(arrowWidth, arrowHeight);

  CRect r;
  GetWindowRect(&r);
  // A child window is moved in its parent's client coordinates, while GetWindowRect answers in
  // screen coordinates.
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
  MoveWindow(r.left, r.top, std::max<int>(r.Width(), 2 * (arrow + edgeX)), arrow + 2 * edgeY, TRUE);

  // The size may just have changed, so it is read again, now in the control's own coordinates for
  // drawing. At a width of 100 and the metrics above, the arrow spans 81 to 98 across and 2 to 19
  // down.
  GetWindowRect(&r);
  ScreenToClient(&r);
  m_rcArrow.SetRect(r.right - arrow - edgeX, r.top + edgeY, r.right - edgeX, r.bottom - edgeY);
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  UINT state = item->itemState;
  // The mouse button is up again while the popup is open; the flag keeps the arrow looking pressed
  // until the pick ends.
  if (m_bDroppedDown) state |= ODS_SELECTED;
  const bool pressed = (state & ODS_SELECTED) != 0;
  const bool disabled = (state & ODS_DISABLED) != 0;

  if (m_theme.IsAppThemed()) {
    CWnd* main = AfxGetMainWnd();
    if (m_theme.OpenThemeData(main != nullptr ? main->GetSafeHwnd() : nullptr, u"COMBOBOX") != nullptr) {
      m_theme.DrawThemeBackground(item->hDC, CP_DROPDOWNBUTTON, pressed ? CBXS_PRESSED : CBXS_NORMAL, &m_rcArrow,
                                  &m_rcArrow);
      m_theme.CloseThemeData(TRUE);  // kept for the next paint
    }
  } else {
    CRect arrow = m_rcArrow;
    dc->DrawFrameControl(&arrow, DFC_SCROLL,
                         DFCS_SCROLLDOWN | (pressed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
  }

  CRect frame = item->rcItem;
  dc->FrameRect(&frame, CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNSHADOW)));

  CRect swatch = item->rcItem;
  swatch.DeflateRect(3, 3);
  swatch.right -= m_rcArrow.Width();
  // Makes up for the row that Rectangle leaves out below when it draws without a pen.
  swatch.bottom += 1;
  // CLR_DEFAULT is a marker and not a colour to paint with, so the button face colour stands in,
  // as it does for a disabled control.
  const COLORREF fill = disabled || m_crColor == CLR_DEFAULT ? ::GetSysColor(COLOR_BTNFACE) : m_crColor;
  CBrush brush(fill);
  CBrush* oldBrush = dc->SelectObject(&brush);
  CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
  // With no pen the last column and row stay out.
  dc->Rectangle(&swatch);
  // The old pen and brush go back before the local brush is destroyed, since a GDI object must not
  // be deleted while it is selected.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);

  if ((state & ODS_FOCUS) != 0) {
    swatch.DeflateRect(1, 1);
    dc->DrawFocusRect(&swatch);
  }
}

// Starts a pick. The popup reports to this control, whose track, accept and cancel handlers pass
// the news on to the parent.
void CColorPicker::OnClicked() {
  m_bDroppedDown = TRUE;
  CRect r;
  GetWindowRect(&r);
  // The popup lives on its own from here; it deletes itself when it ends.
  auto* popup = new CColorPopup(CPoint(r.left, r.bottom), m_crColor, this, m_strMoreText);
  // Sent even if the popup got no window, so that the close message that follows in that case has
  // its opening partner.
  SendToParent(UWM_PICKER_OPEN, m_crColor);
  if (popup->GetSafeHwnd() == nullptr) {
    // No window for it: the pick ends at once, as if cancelled, so the
    // button does not stay pressed and the parent sees it close.
    delete popup;
    OnPickerCancel(m_crColor, 0);
  }
}

// Passes on the colour under consideration without storing it. OnPickerAccept needs the old
// m_crColor to see whether anything changed.
LRESULT CColorPicker::OnPickerTrack(WPARAM wParam, LPARAM) {
  SendToParent(UWM_PICKER_TRACK, static_cast<COLORREF>(wParam));
  return TRUE;
}

LRESULT CColorPicker::OnPickerCancel(WPARAM wParam, LPARAM) {
  const COLORREF color = static_cast<COLORREF>(wParam);
  // Cleared before SetColor, which repaints at once and would otherwise draw the arrow as still
  // pressed.
  m_bDroppedDown = FALSE;
  SetColor(color);
  SendToParent(UWM_PICKER_CLOSE, color);
  SendToParent(UWM_PICKER_CANCEL, color);
  return TRUE;
}

LRESULT CColorPicker::OnPickerAccept(WPARAM wParam, LPARAM) {
  const COLORREF color = static_cast<COLORREF>(wParam);
  // Taken before SetColor overwrites it.
  const COLORREF before = m_crColor;
  m_bDroppedDown = FALSE;
  SetColor(color);
  SendToParent(UWM_PICKER_CLOSE, color);
  SendToParent(UWM_PICKER_ACCEPT, color);
  // The parent gets a last track message only for a real change: accepting the colour that was
  // already set sends just close and accept.
  if (color != before) SendToParent(UWM_PICKER_TRACK, color);
  return TRUE;
}

void CColorPicker::SendToParent(UINT message, COLORREF color) {
  // The control id lets a parent with several pickers tell them apart. SendMessage waits, so the
  // parent has handled one message before the next is sent.
  if (CWnd* parent = GetParent()) parent->SendMessage(message, color, static_cast<LPARAM>(GetDlgCtrlID()));
}

// Moves the colour between a dialog variable and its picker, in the direction that
// m_bSaveAndValidate gives. If no picker is bound to the control, value keeps what it had.
void DDX_PickerColor(CDataExchange* pDX, int controlId, COLORREF& value) {
  HWND control = pDX->PrepareCtrl(controlId);
  // Only the object bound to the control can say its colour; a temporary
  // wrapper of an unbound button is no picker.
  CWnd* bound = CWnd::FromHandlePermanent(control);
  if (bound == nullptr || !bound->IsKindOf(RUNTIME_CLASS(CColorPicker))) return;
  auto* picker = static_cast<CColorPicker*>(bound);
  if (pDX->m_bSaveAndValidate)
    value = picker->GetColor();
  else
    picker->SetColor(value);
}
