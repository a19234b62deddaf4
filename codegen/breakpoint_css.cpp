// The extra rules of one responsive breakpoint, from the entry stored for it:
// the title's size, and the arrows' size and offset, in the forms of the main
// style sheet's own arrow rules. The thumbnail row keeps its place.
#include "codegen/formatters.h"
#include "extension/breakpoint_entry.h"
#include "extension/extension.h"

CString CQuillsiteExtension::GetBreakPointCSS(int, int, int breakpoint, int) {
  const CString key = IntToString(breakpoint);
  const CString* stored = nullptr;
  CString storedKey, storedValue;
  for (POSITION position = m_mapBreakpoints.GetStartPosition(); position != nullptr;) {
    m_mapBreakpoints.GetNextAssoc(position, storedKey, storedValue);
    if (storedKey.Compare(key) == 0) {
      stored = &storedValue;
      break;
    }
  }
  if (stored == nullptr) return CString(u"#$ID$ .thumbnails\r\n{\r\n   display: none;\r\n}\r\n");

  const BreakpointEntry entry = BreakpointEntry::Split(*stored);
  const int titleSize = entry.captionFontSize.value_or(0);
  const CString navSize = IntToString(entry.navSize.value_or(0));
  const CString navOffset = IntToString(entry.navOffsetX.value_or(0));

  CString css;
  if (m_bResponsiveCaption != 0 && titleSize != 0) {
    css += u"#$ID$ .title\r\n";
    css += u"{\r\n   font-size: ";
    css += PointsToPixels(titleSize);
    css += u"px;\r\n   padding: ";
    css += IntToString(entry.titlePadding.value_or(0));
    css += u"px;\r\n}\r\n";
  }
  css += u"#$ID$ .prev,\r\n";
  css += u"#$ID$ .next\r\n";
  css += u"{\r\n   font-size: ";
  css += navSize;
  css += u"px;\r\n   left: ";
  css += navOffset;
  css += u"%;\r\n}\r\n";
  css += u"#$ID$ .next \r\n";
  css += u"{\r\n   left: auto;\r\n   right: ";
  css += navOffset;
  css += u"%;\r\n}\r\n";
  return css;
}
