// CLumireelPage2: the property sheet's "Style" page, the fourteen style
// settings of the slideshow: colour, font size and offset of the pagination
// label; colour, size, offsets of the arrows and the autoplay interval; font
// family, font size, padding, alignment, text and background colours of the
// caption.
//
// The data exchange moves the alignment (by list index), the six numbers (as
// typed: the spin maxima bind only the arrows) and the four colours. A box
// whose text is no whole number shows the integer prompt and keeps the page
// (and so the sheet) open with the focus in that box. The font family and the
// two font sizes change only when the user picks from their lists: the page
// shows them, and OK without a pick keeps them as they were, even when the
// list shows a different family ("Arial" for one not installed) or nothing
// (a size not in the table).
#pragma once

#include <platform/platform.h>

#include "controls/color_picker.h"
#include "controls/font_combobox.h"
#include "res/resource.h"

class CLumireelPage2 : public CPropertyPage {
  DECLARE_DYNCREATE(CLumireelPage2)

 public:
  enum { IDD = IDD_STYLE };

  CLumireelPage2();
  ~CLumireelPage2() override;

  // The values, filled by Properties before the sheet opens.
  COLORREF m_clrPagination = 0;
  int m_nPaginationFontSize = 0;  // points
  int m_nPaginationPadding = 0;   // pixels
  COLORREF m_clrNavigation = 0;
  int m_nNavSize = 0;             // pixels
  int m_nNavOffsetX = 0;          // percent
  int m_nNavOffsetY = 0;          // percent
  int m_nInterval = 0;            // milliseconds
  CString m_strFontFamily;
  int m_nCaptionFontSize = 0;     // points
  int m_nCaptionPadding = 0;      // pixels
  int m_nCaptionAlign = -1;       // 0 left, 1 center, 2 right, -1 none
  COLORREF m_clrCaptionText = 0;
  COLORREF m_clrCaptionBack = 0;

  // The controls the page works with.
  CSpinButtonCtrl m_spinInterval;
  CSpinButtonCtrl m_spinNavOffsetY;
  CSpinButtonCtrl m_spinNavOffsetX;
  CSpinButtonCtrl m_spinPaginationPadding;
  CComboBox m_cbPaginationFontSize;
  CColorPicker m_btnPaginationColor;
  CColorPicker m_btnCaptionBackColor;
  CSpinButtonCtrl m_spinCaptionPadding;
  CSpinButtonCtrl m_spinNavSize;
  CComboBox m_cbCaptionFontSize;
  CFontCombobox m_cbFontFamily;
  CColorPicker m_btnCaptionTextColor;
  CColorPicker m_btnNavigationColor;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSelchangeFontFamily();
  void OnSelchangeCaptionFontSize();
  void OnSelchangePaginationFontSize();
  DECLARE_MESSAGE_MAP()

 private:
  void SelectFontFamily();
  void FillFontSizes();
  // The number at the start of the selected item, into `size`; no selection leaves it.
  static void ReadSelectedSize(const CComboBox& list, int& size);
};

// The sizes, in points, that both font size lists offer, in their order.
extern const int kFontSizes[35];
