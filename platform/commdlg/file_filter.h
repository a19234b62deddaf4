// The file types of an open dialog: the filter text parsed into named
// pattern lists, and the matching of a file name against a pattern.
//
// The class library writes a filter as "Name|*.a;*.b|Other|*.c||"; the
// system takes the same pairs as zero-terminated texts ending in an empty
// one. FilterFromBars turns the first form into the second (always ending
// in two zeros, also when the text lacks its closing "||"); ParseFilter reads
// the second. Patterns match as the desktop's file dialogs do: "*" any run of
// characters, "?" one, case ignored, and "*.*" every name (also one without
// a point).
#pragma once

#include <platform/core/cstring.h>

#include <string>
#include <string_view>
#include <vector>

namespace qs::commdlg {

struct FileType {
  CString name;                   // as shown in "Files of type"
  std::vector<CString> patterns;  // blanks around each trimmed, empty ones dropped
};

std::u16string FilterFromBars(LPCWSTR bars);
// Null or empty: no types. A type whose pattern text is missing or empty
// matches every file.
std::vector<FileType> ParseFilter(LPCWSTR filter);

// "*.a; *.b" as its patterns, blanks trimmed, empty ones dropped.
std::vector<CString> SplitPatterns(std::u16string_view text);

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern);
bool MatchesType(const FileType& type, std::u16string_view name);
// Whether the text holds "*" or "?", so that typing it sets the file type
// rather than naming a file.
bool HasWildcards(std::u16string_view text);

}  // namespace qs::commdlg
