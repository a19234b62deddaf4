// Per-breakpoint values: caption font size, arrow size and horizontal arrow
// offset, filed as a BreakpointEntry under the breakpoint's decimal text.
#include "extension/breakpoint_entry.h"
#include "extension/extension.h"

namespace {

CString DecimalText(int value) {
  CString text;
  text.Format(u"%d", value);
  return text;
}

}  // namespace

void CQuillsiteExtension::StoreBreakpointData() {
  m_mapBreakpoints[DecimalText(m_nBreakpoint)] = BreakpointEntry::Join(m_nCaptionFontSize, m_nNavSize, m_nNavOffsetX);
}

void CQuillsiteExtension::LoadBreakpointData(int breakpoint, int) {
  m_nBreakpoint = breakpoint;
  CString text;
  if (!m_mapBreakpoints.Lookup(DecimalText(breakpoint), text)) return;

  // An empty position keeps the current value.
  const BreakpointEntry entry = BreakpointEntry::Split(text);
  m_nCaptionFontSize = entry.captionFontSize.value_or(m_nCaptionFontSize);
  m_nNavSize = entry.navSize.value_or(m_nNavSize);
  m_nNavOffsetX = entry.navOffsetX.value_or(m_nNavOffsetX);
}
