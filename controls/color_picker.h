// CColorPicker: a push button that shows a colour as a swatch with a
// drop-down arrow at its right end. A click opens a CColorPopup just below
// it; the colour accepted there becomes the button's. The button draws
// itself (it makes itself owner-drawn when it is attached to its window),
// takes a fixed height and at least a minimum width, and reports each step
// of a pick to its parent with the picker messages (picker_messages.h),
// always with its control id in lParam:
//   open    when the popup has appeared
//   track   forwarded as the highlight moves (and after an accept that changed
//           the colour)
//   close   when the popup ended either way, then accept or cancel.
// CLR_DEFAULT (0xFF000000) is a colour like any other here; it is drawn as
// the button face, as a disabled button's swatch is.
//
// DDX_PickerColor moves a colour between a member and the picker bound to
// the dialog control `controlId` (DDX_Control first, in the same exchange);
// it never fails. A control not bound to a CColorPicker is left alone.
#pragma once

#include <platform/platform.h>
#include <platform/controls/button.h>
#include <platform/dialogs/data_exchange.h>

#include "controls/picker_messages.h"
#include "controls/visual_theme.h"

class CColorPicker : public CButton {
  DECLARE_DYNCREATE(CColorPicker)

 public:
  CColorPicker();
  ~CColorPicker() override;

  COLORREF GetColor() const { return m_crColor; }
  // Stores the colour and repaints the button at once.
  void SetColor(COLORREF color);

 protected:
  DECLARE_MESSAGE_MAP()
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  void OnClicked();
  int OnCreate(LPCREATESTRUCT cs);
  LRESULT OnPickerTrack(WPARAM wParam, LPARAM lParam);
  LRESULT OnPickerAccept(WPARAM wParam, LPARAM lParam);
  LRESULT OnPickerCancel(WPARAM wParam, LPARAM lParam);

 private:
  // A square arrow at the right end; the height is fixed, the width only grows.
  void AdjustSize();
  void SendToParent(UINT message, COLORREF color);

  CVisualTheme m_theme;
  BOOL m_bDroppedDown = FALSE;
  COLORREF m_crColor;
  CRect m_rcArrow;
  CString m_strMoreText;
};

void DDX_PickerColor(CDataExchange* pDX, int controlId, COLORREF& value);
