// Construction, defaults and the operations that only store a value or give a
// fixed answer.
#include "extension/extension.h"

CQuillsiteExtension::CQuillsiteExtension()
    : m_rcPosition{0, 0, 0, 0}, m_nBreakpoint(-1), m_mapBreakpoints(10) {
  // The remaining settings are given their values by SetDefaults, which also
  // files the first breakpoint entry under "-1".
  SetDefaults();
}

CQuillsiteExtension::~CQuillsiteExtension() = default;

void CQuillsiteExtension::SetDefaults() {
  m_nID = 0;
  m_nNavOffsetX = 5;
  m_nNavOffsetY = 40;
  m_nNavSize = 32;
  m_nInterval = 3000;
  m_nSpareValue = 800;
  m_bResponsiveCaption = 1;
  m_clrCaptionText = RGB(255, 255, 255);
  m_strFontFamily = u"Arial";
  m_nCaptionFontSize = 10;
  m_nCaptionAlign = 1;
  m_nCaptionPadding = 10;
  m_clrNavigation = RGB(255, 255, 255);
  m_clrPagination = RGB(255, 255, 255);
  m_nPaginationFontSize = 8;
  m_nPaginationPadding = 10;
  m_clrCaptionBack = RGB(0, 0, 0);
  StoreBreakpointData();
}

int CQuillsiteExtension::GetVersion() { return 10; }

void CQuillsiteExtension::Move(const RECT* rect) {
  if (rect != nullptr) m_rcPosition = *rect;
}

void CQuillsiteExtension::SetID(int id) { m_nID = id; }

void CQuillsiteExtension::GetMinimumSize(int& width, int& height) {
  width = 10;
  height = 10;
}

// Operations the host offers but a slideshow has no use for.
int CQuillsiteExtension::UseDIV() { return 1; }
int CQuillsiteExtension::GetDisplayMode() { return 1; }
int CQuillsiteExtension::GetURLCount() { return 0; }
int CQuillsiteExtension::IncludePngFix() { return 0; }
CString CQuillsiteExtension::GetStartofPageHTML() { return CString(); }
CString CQuillsiteExtension::GetBeginOfBodyHTML() { return CString(); }
CString CQuillsiteExtension::GetEndOfBodyHTML() { return CString(); }
CString CQuillsiteExtension::GetURL(int) { return CString(); }
CString CQuillsiteExtension::GetUniqueName() { return CString(); }
CString CQuillsiteExtension::GetBkColor() { return CString(); }
CString CQuillsiteExtension::GetBkImage() { return CString(); }
CString CQuillsiteExtension::GetTheme() { return CString(); }
void CQuillsiteExtension::IncludeResource(CStringArray&) {}
void CQuillsiteExtension::SetURL(int, LPCWSTR) {}
void CQuillsiteExtension::SetUniqueName(LPCWSTR) {}
void CQuillsiteExtension::SetStyleSheet(LPCWSTR) {}
