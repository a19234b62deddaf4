// The slideshow record inside the host's project document. The order of the
// values is the file format (docs/record-format.md) and never changes.
#include "extension/extension.h"

namespace {

constexpr DWORD kRecordVersion = 100;

// The record stores ints as signed 32-bit values and colours as unsigned ones.
void Store(CArchive& ar, int value) { ar << static_cast<LONG>(value); }
void Store(CArchive& ar, COLORREF value) { ar << static_cast<DWORD>(value); }
void Load(CArchive& ar, int& value) {
  LONG v;
  ar >> v;
  value = v;
}
void Load(CArchive& ar, COLORREF& value) {
  DWORD v;
  ar >> v;
  value = v;
}

}  // namespace

void CQuillsiteExtension::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kRecordVersion;
    Store(ar, m_nID);
    Store(ar, m_nNavOffsetX);
    Store(ar, m_nNavOffsetY);
    Store(ar, m_nNavSize);
    Store(ar, m_nInterval);
    Store(ar, m_nSpareValue);
    m_arrImages.Serialize(ar);
    Store(ar, m_clrCaptionText);
    Store(ar, m_clrCaptionBack);
    Store(ar, m_bResponsiveCaption);
    ar << m_strFontFamily;
    Store(ar, m_nCaptionFontSize);
    Store(ar, m_nCaptionAlign);
    Store(ar, m_nCaptionPadding);
    Store(ar, m_clrNavigation);
    Store(ar, m_nPaginationFontSize);
    Store(ar, m_nPaginationPadding);
    Store(ar, m_clrPagination);
    m_mapBreakpoints.Serialize(ar);
  } else {
    // The version is read and not checked: every version so far has this layout.
    DWORD version;
    ar >> version;
    Load(ar, m_nID);
    Load(ar, m_nNavOffsetX);
    Load(ar, m_nNavOffsetY);
    Load(ar, m_nNavSize);
    Load(ar, m_nInterval);
    Load(ar, m_nSpareValue);
    m_arrImages.Serialize(ar);
    Load(ar, m_clrCaptionText);
    Load(ar, m_clrCaptionBack);
    Load(ar, m_bResponsiveCaption);
    ar >> m_strFontFamily;
    Load(ar, m_nCaptionFontSize);
    Load(ar, m_nCaptionAlign);
    Load(ar, m_nCaptionPadding);
    Load(ar, m_clrNavigation);
    Load(ar, m_nPaginationFontSize);
    Load(ar, m_nPaginationPadding);
    Load(ar, m_clrPagination);
    // Adds the stored entries; keys not in the stream stay.
    m_mapBreakpoints.Serialize(ar);
  }
}
