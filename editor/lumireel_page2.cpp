/*
 * Moves the slideshow's style values between the page's public members and its dialog controls.
 * OnInitDialog first lets the data exchange attach the controls and load them, and only then sets
 * the spin ranges, selects the font family and fills the two size lists, since those steps need
 * attached controls. Numbers, alignment and colours come back through the same exchange when the
 * page is left or confirmed. The family and the two sizes are stored by the selection handlers as
 * soon as the user picks.
 */
#include "editor/lumireel_page2.h"

#include "editor/help_document.h"

#include <iterator>

// An item's index in either size list is its index here, because FillFontSizes appends in this
// order and selects by table index. A sorting list would break that. The extern declaration in the
// header gives this const array external linkage.
const int kFontSizes[35] = {6,  7,  8,  9,  10, 11, 12, 13,  14,  15,  16,  18,  20,  22,  24,  26,  28, 32,
                            36, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 136, 144, 152, 160};

namespace {

struct SpinRange {
  CSpinButtonCtrl CLumireelPage2::*spin;
  // A short because that is what SetRange takes; a maximum above 32767 would need SetRange32.
  short maximum;
};

// In the order they are set; every minimum is 0.
constexpr SpinRange kSpinRanges[] = {
    {&CLumireelPage2::m_spinNavSize, 9999},          {&CLumireelPage2::m_spinInterval, 9999},
    {&CLumireelPage2::m_spinCaptionPadding, 99},     {&CLumireelPage2::m_spinPaginationPadding, 99},
    {&CLumireelPage2::m_spinNavOffsetX, 100},        {&CLumireelPage2::m_spinNavOffsetY, 100},
};

}  // namespace

IMPLEMENT_DYNCREATE(CLumireelPage2, CPropertyPage)

BEGIN_MESSAGE_MAP(CLumireelPage2, CPropertyPage)
  ON_CBN_SELCHANGE(IDC_FONT_FAMILY, &CLumireelPage2::OnSelchangeFontFamily)
  ON_CBN_SELCHANGE(IDC_CAPTION_FONT_SIZE, &CLumireelPage2::OnSelchangeCaptionFontSize)
  ON_CBN_SELCHANGE(IDC_PAGINATION_FONT_SIZE, &CLumireelPage2::OnSelchangePaginationFontSize)
END_MESSAGE_MAP()

CLumireelPage2::CLumireelPage2() : CPropertyPage(IDD_STYLE) {}

CLumireelPage2::~CLumireelPage2() = default;

// Sees each notification before the base class, then passes it on unchanged, so that the sheet's
// own notifications for OK and tab changes still get their normal handling.
BOOL CLumireelPage2::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  OpenHelpDocumentOnHelp(reinterpret_cast<const NMHDR*>(lParam));
  return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CLumireelPage2::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SPIN_INTERVAL, m_spinInterval);
  DDX_Control(pDX, IDC_SPIN_NAV_OFFSET_Y, m_spinNavOffsetY);
  DDX_Control(pDX, IDC_SPIN_NAV_OFFSET_X, m_spinNavOffsetX);
  DDX_Control(pDX, IDC_SPIN_PAGINATION_PADDING, m_spinPaginationPadding);
  DDX_Control(pDX, IDC_PAGINATION_FONT_SIZE, m_cbPaginationFontSize);
  DDX_Control(pDX, IDC_PAGINATION_COLOR, m_btnPaginationColor);
  DDX_Control(pDX, IDC_CAPTION_BACK_COLOR, m_btnCaptionBackColor);
  DDX_Control(pDX, IDC_SPIN_CAPTION_PADDING, m_spinCaptionPadding);
  DDX_Control(pDX, IDC_SPIN_NAV_SIZE, m_spinNavSize);
  DDX_Control(pDX, IDC_CAPTION_FONT_SIZE, m_cbCaptionFontSize);
  DDX_Control(pDX, IDC_FONT_FAMILY, m_cbFontFamily);
  DDX_Control(pDX, IDC_CAPTION_TEXT_COLOR, m_btnCaptionTextColor);
  DDX_Control(pDX, IDC_NAVIGATION_COLOR, m_btnNavigationColor);
  // An index the list does not have shows no selection and is read back as CB_ERR, so a stored 5
  // becomes -1 once the page has been shown and saved.
  DDX_CBIndex(pDX, IDC_CAPTION_ALIGN, m_nCaptionAlign);
  // This order decides which box is reported first when several hold bad text.
  DDX_Text(pDX, IDC_NAV_SIZE, m_nNavSize);
  DDX_Text(pDX, IDC_CAPTION_PADDING, m_nCaptionPadding);
  DDX_Text(pDX, IDC_PAGINATION_PADDING, m_nPaginationPadding);
  DDX_Text(pDX, IDC_NAV_OFFSET_X, m_nNavOffsetX);
  DDX_Text(pDX, IDC_NAV_OFFSET_Y, m_nNavOffsetY);
  DDX_Text(pDX, IDC_INTERVAL, m_nInterval);
  // When saving, this is reached only if all six numbers parse. A failed DDX_Text throws out of
  // the exchange, so bad text in the interval box leaves the colours unread although the five
  // numbers above it are already stored.
  DDX_PickerColor(pDX, IDC_NAVIGATION_COLOR, m_clrNavigation);
  DDX_PickerColor(pDX, IDC_CAPTION_TEXT_COLOR, m_clrCaptionText);
  DDX_PickerColor(pDX, IDC_CAPTION_BACK_COLOR, m_clrCaptionBack);
  DDX_PickerColor(pDX, IDC_PAGINATION_COLOR, m_clrPagination);
}

BOOL CLumireelPage2::OnInitDialog() {
  // The alignment list has its items from the template by now; the exchange
  // attaches the controls (the font list fills itself) and loads them.
  CPropertyPage::OnInitDialog();
  for (const SpinRange& range : kSpinRanges) (this->*range.spin).SetRange(0, range.maximum);
  SelectFontFamily();
  FillFontSizes();
  return TRUE;
}

void CLumireelPage2::SelectFontFamily() {
  // The first family that begins with the stored name, ignoring case; else
  // an "Arial" one, searched from the second item on and round. The stored
  // name itself stays as it is.
  if (m_cbFontFamily.SelectString(-1, m_strFontFamily) == CB_ERR) m_cbFontFamily.SelectString(0, u"Arial");
}

void CLumireelPage2::FillFontSizes() {
  for (int size : kFontSizes) {
    CString text;
    text.Format(u"%d", size);
    m_cbCaptionFontSize.AddString(text);
    m_cbPaginationFontSize.AddString(text);
  }
  // The table has no duplicates, so each list is selected at most once. SetCurSel sends no
  // CBN_SELCHANGE, so showing the sizes does not run the handlers below.
  for (int i = 0; i < static_cast<int>(std::size(kFontSizes)); ++i) {
    if (kFontSizes[i] == m_nCaptionFontSize) m_cbCaptionFontSize.SetCurSel(i);
    if (kFontSizes[i] == m_nPaginationFontSize) m_cbPaginationFontSize.SetCurSel(i);
  }
}

void CLumireelPage2::OnOK() { CPropertyPage::OnOK(); }

// Replaces the stored name with the full text of the picked item, so a short "dejavu" becomes
// "DejaVu Serif" only after a pick.
void CLumireelPage2::OnSelchangeFontFamily() {
  const int selected = m_cbFontFamily.GetCurSel();
  if (selected != CB_ERR) m_cbFontFamily.GetLBText(selected, m_strFontFamily);
}

void CLumireelPage2::OnSelchangeCaptionFontSize() { ReadSelectedSize(m_cbCaptionFontSize, m_nCaptionFontSize); }

void CLumireelPage2::OnSelchangePaginationFontSize() {
  ReadSelectedSize(m_cbPaginationFontSize, m_nPaginationFontSize);
}

void CLumireelPage2::ReadSelectedSize(const CComboBox& list, int& size) {
  const int selected = list.GetCurSel();
  if (selected == CB_ERR) return;
  CString text;
  list.GetLBText(selected, text);
  // The items were formatted from ints by FillFontSizes, so _wtoi gives back the same number.
  size = _wtoi(text);
}
