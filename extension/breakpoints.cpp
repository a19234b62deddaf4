// Per-breakpoint values: caption font size, arrow size and horizontal arrow
// offset, filed as "size|navsize|offset|" under the breakpoint's decimal text.
#include "extension/extension.h"

namespace {

CString DecimalText(int value) {
  CString text;
  text.Format(u"%d", value);
  return text;
}

}  // namespace

void CQuillsiteExtension::StoreBreakpointData() {
  CString value;
  value.Format(u"%d|%d|%d|", m_nCaptionFontSize, m_nNavSize, m_nNavOffsetX);
  m_mapBreakpoints[DecimalText(m_nBreakpoint)] = value;
}

void CQuillsiteExtension::LoadBreakpointData(int breakpoint, int) {
  m_nBreakpoint = breakpoint;
  CString entry;
  if (!m_mapBreakpoints.Lookup(DecimalText(breakpoint), entry)) return;

  int* const fields[] = {&m_nCaptionFontSize, &m_nNavSize, &m_nNavOffsetX};
  for (int position = 0; position < 3; ++position) {
    CString text;
    AfxExtractSubString(text, entry, position, u'|');
    // An empty position keeps the current value; any other text is read as
    // _wtoi reads it, so "x" gives 0.
    if (!text.IsEmpty()) *fields[position] = _wtoi(text);
  }
}
