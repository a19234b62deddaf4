// Filter texts and name patterns of the open dialog.
#include "platform/commdlg/file_filter.h"

#include <platform/core/crt.h>

namespace qs::commdlg {
namespace {

std::u16string_view ReadText(LPCWSTR& p) {
  LPCWSTR start = p;
  while (*p != 0) ++p;
  std::u16string_view text(start, static_cast<size_t>(p - start));
  ++p;  // past the zero
  return text;
}

// Iterative matching with one backtracking point for the last "*": linear
// in practice and never recursive, whatever the pattern.
bool Glob(std::u16string_view name, std::u16string_view pattern) {
  size_t n = 0, p = 0;
  size_t starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || QsToLower(pattern[p]) == QsToLower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::u16string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace

std::vector<CString> SplitPatterns(std::u16string_view text) {
  std::vector<CString> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string_view::npos) end = text.size();
    CString one(text.substr(start, end - start));
    one.Trim();
    if (!one.IsEmpty()) out.push_back(one);
    start = end + 1;
  }
  return out;
}

std::u16string FilterFromBars(LPCWSTR bars) {
  std::u16string out = bars != nullptr ? std::u16string(bars) : std::u16string();
  for (auto& ch : out)
    if (ch == u'|') ch = 0;
  // Two zeros at the end whatever the text ended with; the string's own
  // terminator may then follow as a third.
  while (out.size() < 2 || out[out.size() - 1] != 0 || out[out.size() - 2] != 0) out.push_back(0);
  return out;
}

std::vector<FileType> ParseFilter(LPCWSTR filter) {
  std::vector<FileType> types;
  if (filter == nullptr) return types;
  LPCWSTR p = filter;
  for (;;) {
    const std::u16string_view name = ReadText(p);
    if (name.empty()) break;
    FileType type;
    type.name = CString(name);
    // A name right before the final zero has no pattern text.
    if (*p != 0) type.patterns = SplitPatterns(ReadText(p));
    types.push_back(std::move(type));
  }
  return types;
}

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
  if (pattern == u"*.*" || pattern == u"*") return true;
  return Glob(name, pattern);
}

bool MatchesType(const FileType& type, std::u16string_view name) {
  if (type.patterns.empty()) return true;
  for (const CString& pattern : type.patterns)
    if (MatchesPattern(name, pattern.Str())) return true;
  return false;
}

bool HasWildcards(std::u16string_view text) { return text.find_first_of(u"*?") != std::u16string_view::npos; }

}  // namespace qs::commdlg
