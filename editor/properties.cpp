// Properties: the host's "edit this object" command. The two-page sheet edits
// copies of the settings; only OK writes them back, and then the three
// per-breakpoint values are filed under the breakpoint selected now.
#include "editor/lumireel_page1.h"
#include "editor/lumireel_page2.h"
#include "editor/string_arrays.h"
#include "extension/extension.h"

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
  style.m_nNavOffsetX = m_nNavOffsetX;
  style.m_nNavOffsetY = m_nNavOffsetY;
  style.m_nNavSize = m_nNavSize;
  style.m_nInterval = m_nInterval;
  style.m_clrCaptionBack = m_clrCaptionBack;
  style.m_clrCaptionText = m_clrCaptionText;
  style.m_strFontFamily = m_strFontFamily;
  style.m_nCaptionFontSize = m_nCaptionFontSize;
  style.m_nCaptionAlign = m_nCaptionAlign;
  style.m_nCaptionPadding = m_nCaptionPadding;
  style.m_clrNavigation = m_clrNavigation;
  style.m_nPaginationFontSize = m_nPaginationFontSize;
  style.m_nPaginationPadding = m_nPaginationPadding;
  style.m_clrPagination = m_clrPagination;

  if (sheet.DoModal() != IDOK) return;

  // An unchanged list keeps the object's own array.
  if (!StringArraysEqual(m_arrImages, images.m_arrImages)) m_arrImages.Copy(images.m_arrImages);
  // Every style field, whether or not the page was shown.
  m_nNavOffsetX = style.m_nNavOffsetX;
  m_nNavOffsetY = style.m_nNavOffsetY;
  m_nNavSize = style.m_nNavSize;
  m_nInterval = style.m_nInterval;
  m_clrCaptionBack = style.m_clrCaptionBack;
  m_clrCaptionText = style.m_clrCaptionText;
  m_strFontFamily = style.m_strFontFamily;
  m_nCaptionFontSize = style.m_nCaptionFontSize;
  m_nCaptionAlign = style.m_nCaptionAlign;
  m_nCaptionPadding = style.m_nCaptionPadding;
  m_clrNavigation = style.m_clrNavigation;
  m_nPaginationFontSize = style.m_nPaginationFontSize;
  m_nPaginationPadding = style.m_nPaginationPadding;
  m_clrPagination = style.m_clrPagination;
  StoreBreakpointData();
}
