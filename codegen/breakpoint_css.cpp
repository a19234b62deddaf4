// The extra rules of one responsive breakpoint, from the entry stored for it:
// a title size rule and the thumbnail row's rule group.
#include <cstdint>

#include "codegen/formatters.h"
#include "extension/extension.h"

namespace {

// A stored field's leading integer; an empty or missing field reads as 0.
int EntryNumber(const CString& entry, int field) {
  CString text = ExtractField(entry, field, u'|');
  return text.IsEmpty() ? 0 : _wtoi(text);
}

// ((a + b) * n) / 2 with the wrap-around of 32-bit arithmetic: a loaded
// document may hold any numbers, and signed overflow must not be undefined.
int HalfRowWidth(int size, int spacing, int count) {
  const std::uint32_t sum = static_cast<std::uint32_t>(size) + static_cast<std::uint32_t>(spacing);
  const auto product = static_cast<std::int32_t>(sum * static_cast<std::uint32_t>(count));
  return product / 2;
}

}  // namespace

CString CQuillsiteExtension::GetBreakPointCSS(int, int, int breakpoint, int) {
  const CString key = IntToString(breakpoint);
  CString entry;
  for (POSITION position = m_mapBreakpoints.GetStartPosition(); position != nullptr;) {
    CString storedKey, storedValue;
    m_mapBreakpoints.GetNextAssoc(position, storedKey, storedValue);
    if (storedKey.Compare(key) == 0) {
      entry = storedValue;
      break;
    }
  }
  // With no entry every number reads as 0.
  const int titleSize = EntryNumber(entry, 0);
  const int thumbnailSize = EntryNumber(entry, 1);
  const int thumbnailSpacing = EntryNumber(entry, 2);
  const int rowBottom = EntryNumber(entry, 3);
  const int titlePadding = EntryNumber(entry, 4);

  CString css;
  if (m_bResponsiveCaption != 0 && titleSize != 0) {
    css += u"#$ID$ .title\r\n";
    css += u"{\r\n   font-size: ";
    css += PointsToPixels(titleSize);
    css += u"px;\r\n   padding: ";
    css += IntToString(titlePadding);
    css += u"px;\r\n}\r\n";
  }
  if (thumbnailSize != 0) {
    const int count = static_cast<int>(m_arrImages.GetSize());
    css += u"#$ID$ .thumbnails\r\n";
    css += u"{\r\n   bottom: ";
    css += IntToString(rowBottom);
    css += u"px;\r\n   margin-left: -";
    css += IntToString(HalfRowWidth(thumbnailSize, thumbnailSpacing, count));
    css += u"px;\r\n";
    css += u"}\r\n";
    css += u"#$ID$ .thumbnails a\r\n";
    css += u"{\r\n   height: ";
    css += IntToString(thumbnailSize);
    css += u"px;\r\n   margin: 2px ";
    css += IntToString(thumbnailSpacing / 2);
    css += u"px;\r\n   width: ";
    css += IntToString(thumbnailSize);
    css += u"px;\r\n}\r\n";
  } else {
    css += u"#$ID$ .thumbnails\r\n{\r\n   display: none;\r\n}\r\n";
  }
  return css;
}
