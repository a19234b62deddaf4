// Properties: the host's "edit this object" command. The two-page sheet edits
// copies of the settings; only OK writes them back, and then the three
// per-breakpoint values are filed under the breakpoint selected now.
#include "editor/lumireel_page1.h"
#include "editor/lumireel_page2.h"
#include "editor/string_arrays.h"
#include "extension/extension.h"

namespace {

// The fourteen style fields the Style page edits; the object and the page
// name them alike, so one list serves both ways.
template <class From, class To>
void CopyStyleFields(const From& from, To& to) {
  to.m_nNavOffsetX = from.m_nNavOffsetX;
  to.m_nNavOffsetY = from.m_nNavOffsetY;
  to.m_nNavSize = from.m_nNavSize;
  to.m_nInterval = from.m_nInterval;
  to.m_clrCaptionBack = from.m_clrCaptionBack;
  to.m_clrCaptionText = from.m_clrCaptionText;
  to.m_strFontFamily = from.m_strFontFamily;
  to.m_nCaptionFontSize = from.m_nCaptionFontSize;
  to.m_nCaptionAlign = from.m_nCaptionAlign;
  to.m_nCaptionPadding = from.m_nCaptionPadding;
  to.m_clrNavigation = from.m_clrNavigation;
  to.m_nPaginationFontSize = from.m_nPaginationFontSize;
  to.m_nPaginationPadding = from.m_nPaginationPadding;
  to.m_clrPagination = from.m_clrPagination;
}

}  // namespace

void CQuillsiteExtension::Properties(HWND owner) {
  CWnd* ownerWnd = CWnd::FromHandle(owner);
  CPropertySheet sheet(u"Lumireel", ownerWnd, 0);
  sheet.m_psh.dwFlags |= PSH_HASHELP | PSH_NOAPPLYNOW;

  CLumireelPage1 images;
  CLumireelPage2 style;
  images.m_psp.dwFlags |= PSP_HASHELP;
  style.m_psp.dwFlags |= PSP_HASHELP;
  sheet.AddPage(&images);
  sheet.AddPage(&style);

  for (INT_PTR i = 0; i < m_arrImages.GetSize(); ++i) images.m_arrImages.Add(m_arrImages[i]);
  CopyStyleFields(*this, style);

  if (sheet.DoModal() != IDOK) return;

  // An unchanged list keeps the object's own array.
  if (!StringArraysEqual(m_arrImages, images.m_arrImages)) m_arrImages.Copy(images.m_arrImages);
  // Every style field, whether or not the page was shown.
  CopyStyleFields(style, *this);
  StoreBreakpointData();
}
