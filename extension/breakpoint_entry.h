// BreakpointEntry: what one breakpoint keeps in m_mapBreakpoints, filed under
// the breakpoint's decimal text. The stored form is numbers, each followed by
// "|", read by position: caption font size (points), arrow size (pixels),
// horizontal arrow offset (percent). Position 4, the title padding (pixels),
// is read for entries that carry it; this module never writes it. Documents
// hold entries in this form, so the positions never move.
//
// A position is either absent (empty, or beyond the text) or a number read as
// _wtoi reads it ("x" gives 0). Header only: the host reads and writes the same
// entries in its project documents.
#pragma once

#include <platform/platform.h>

#include <optional>

struct BreakpointEntry {
  enum Position { kCaptionFontSize = 0, kNavSize = 1, kNavOffsetX = 2, kTitlePadding = 4 };

  std::optional<int> captionFontSize;
  std::optional<int> navSize;
  std::optional<int> navOffsetX;
  std::optional<int> titlePadding;

  static BreakpointEntry Split(LPCWSTR text) {
    BreakpointEntry entry;
    entry.captionFontSize = Number(text, kCaptionFontSize);
    entry.navSize = Number(text, kNavSize);
    entry.navOffsetX = Number(text, kNavOffsetX);
    entry.titlePadding = Number(text, kTitlePadding);
    return entry;
  }

  // The three values the editor files per breakpoint, as "%d|%d|%d|".
  static CString Join(int captionFontSize, int navSize, int navOffsetX) {
    CString text;
    text.Format(u"%d|%d|%d|", captionFontSize, navSize, navOffsetX);
    return text;
  }

 private:
  static std::optional<int> Number(LPCWSTR text, Position position) {
    CString field;
    AfxExtractSubString(field, text, position, u'|');
    if (field.IsEmpty()) return std::nullopt;
    return _wtoi(field);
  }
};
