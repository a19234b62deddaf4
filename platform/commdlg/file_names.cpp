// The open dialog's names: typed, stored into the caller's buffer, walked.
#include "platform/commdlg/file_names.h"

#include <platform/core/crt.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace qs::commdlg {
namespace {

bool IsBlank(WCHAR ch) { return ch == u' ' || ch == u'\t'; }

// The text at `offset`, up to its zero or the end of the buffer.
std::u16string_view TextAt(const OPENFILENAMEW& ofn, size_t offset) {
  // A buffer without a closing zero ends the text at nMaxFile, so the view never reaches beyond
  // it.
  const size_t max = ofn.nMaxFile;
  size_t end = offset;
  while (end < max && ofn.lpstrFile[end] != 0) ++end;
  return std::u16string_view(ofn.lpstrFile + offset, end - offset);
}

// A position is the address of a text inside lpstrFile, so a walk keeps no other state. It means
// something only while lpstrFile stays the same buffer.
POSITION PositionAt(const OPENFILENAMEW& ofn, size_t offset) {
  return reinterpret_cast<POSITION>(ofn.lpstrFile + offset);
}

}  // namespace

std::vector<CString> SplitTypedNames(LPCWSTR text) {
  CString all(text);
  all.Trim();
  std::vector<CString> names;
  if (all.IsEmpty()) return names;
  // Blanks separate names only once a quote appears: my beach.jpg stays whole, while "a.jpg" b.jpg
  // gives two names.
  if (all.Find(u'"') < 0) {
    names.push_back(all);
    return names;
  }
  const std::u16string s(all.Str());
  size_t i = 0;
  while (i < s.size()) {
    if (IsBlank(s[i])) {
      ++i;
      continue;
    }
    size_t end;
    CString name;
    if (s[i] == u'"') {
      end = s.find(u'"', i + 1);
      // With the closing quote missing the name runs to the end; i then becomes size + 1, which
      // still ends the loop.
      if (end == std::u16string::npos) end = s.size();
      name = CString(std::u16string_view(s).substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      end = i;
      while (end < s.size() && !IsBlank(s[end]) && s[end] != u'"') ++end;
      name = CString(std::u16string_view(s).substr(i, end - i));
      i = end;
    }
    // An empty pair of quotes names nothing and is dropped.
    if (!name.IsEmpty()) names.push_back(name);
  }
  return names;
}

CString JoinModulePath(const CString& folder, const CString& name) {
  if (folder.IsEmpty()) return name;
  // The root already ends in the separator; a second one would give "\\README".
  if (folder[folder.GetLength() - 1] == u'\\') return folder + name;
  return folder + u'\\' + name;
}

DWORD StoreSelection(OPENFILENAMEW& ofn, const CString& folder, const std::vector<CString>& names) {
  const bool several = (ofn.Flags & OFN_ALLOWMULTISELECT) != 0 && names.size() > 1;
  std::u16string out;
  WORD fileOffset = 0;
  WORD extensionOffset = 0;
  if (several) {
    out = std::u16string(folder.Str());
    out.push_back(0);
    // The first name starts right after the folder's zero: "\tmp\pics" has 9 characters, so the
    // offset is 10.
    fileOffset = static_cast<WORD>(std::min<size_t>(out.size(), 0xFFFF));
    for (const CString& name : names) {
      out += name.Str();
      out.push_back(0);
    }
    out.push_back(0);
  } else {
    const CString path = JoinModulePath(folder, names.front());
    out = std::u16string(path.Str());
    out.push_back(0);
    // Without a separator ReverseFind gives -1, so the name starts at 0.
    const size_t nameStart = path.ReverseFind(u'\\') + 1;
    const size_t dot = path.Str().rfind(u'.');
    // Only a point inside the name counts, not one in a folder. In "\tmp\pics\beach.2020.jpg" the
    // name starts at 10 and the last point is at 20, so the extension is at 21. Without a point
    // the offset is the path's length.
    const size_t extension = dot != std::u16string_view::npos && dot >= nameStart ? dot + 1 : path.Str().size();
    fileOffset = static_cast<WORD>(std::min<size_t>(nameStart, 0xFFFF));
    extensionOffset = static_cast<WORD>(std::min<size_t>(extension, 0xFFFF));
  }

  // out already counts its closing zeros, so a buffer of exactly out.size() characters fits. This
  // check comes before the copy, and the offsets and title stay untouched on failure.
  if (ofn.lpstrFile == nullptr || out.size() > ofn.nMaxFile) {
    if (ofn.lpstrFile != nullptr && ofn.nMaxFile > 0) {
      ofn.lpstrFile[0] = static_cast<WCHAR>(std::min<size_t>(out.size(), 0xFFFF));
      if (ofn.nMaxFile > 1) ofn.lpstrFile[1] = 0;
    }
    return FNERR_BUFFERTOOSMALL;
  }
  std::copy(out.begin(), out.end(), ofn.lpstrFile);
  // A single name in a multiple-selection buffer gets the closing zero too
  // when there is room, so a reader that looks past it sees the end.
  if (!several && (ofn.Flags & OFN_ALLOWMULTISELECT) != 0 && out.size() < ofn.nMaxFile) ofn.lpstrFile[out.size()] = 0;
  ofn.nFileOffset = fileOffset;
  ofn.nFileExtension = extensionOffset;
  if (ofn.lpstrFileTitle != nullptr && ofn.nMaxFileTitle > 0) {
    // The count includes the closing zero, so a title buffer of 6 gets "long-" from
    // "long-name.gif". The limit keeps a large DWORD from turning negative as an int. Of several
    // names the first is the title.
    lstrcpynW(ofn.lpstrFileTitle, names.front(), static_cast<int>(std::min<DWORD>(ofn.nMaxFileTitle, 0x7FFFFFFF)));
  }
  return 0;
}

POSITION FirstPathPosition(const OPENFILENAMEW& ofn) {
  if (ofn.lpstrFile == nullptr || ofn.nMaxFile == 0 || ofn.lpstrFile[0] == 0) return nullptr;
  return PositionAt(ofn, 0);
}

CString NextPathName(const OPENFILENAMEW& ofn, POSITION& pos) {
  const size_t max = ofn.nMaxFile;
  const size_t offset = static_cast<size_t>(reinterpret_cast<LPCWSTR>(pos) - ofn.lpstrFile);
  if (ofn.lpstrFile == nullptr || offset >= max) {
    pos = nullptr;
    return CString();
  }
  const std::u16string_view first = TextAt(ofn, 0);
  // The first text is either a full path or the folder. In "\f", zero, "one" it is 2 long, so
  // names begin at 3.
  const size_t afterFirst = first.size() + 1;
  // One path: without multiple selection, or when nothing follows the first text.
  if ((ofn.Flags & OFN_ALLOWMULTISELECT) == 0 || afterFirst >= max || ofn.lpstrFile[afterFirst] == 0) {
    pos = nullptr;
    return CString(first);
  }
  // Offset 0 stands for the folder, which is not a result itself, so the walk moves on to the
  // first name.
  const size_t at = offset == 0 ? afterFirst : offset;
  const std::u16string_view name = TextAt(ofn, at);
  const size_t next = at + name.size() + 1;
  // An empty text or the end of the buffer finishes the walk.
  pos = next < max && ofn.lpstrFile[next] != 0 ? PositionAt(ofn, next) : nullptr;
  return JoinModulePath(CString(first), CString(name));
}

}  // namespace qs::commdlg
