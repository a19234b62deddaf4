/*
 * Turns the typed text into one decision that the caller carries out; the file system is read but
 * not changed. The text is split into names first. A single name is tried as a folder, then as a
 * pattern, and otherwise goes through the loop that several names use. That loop gathers the
 * common folder and the names, and the first name that fails ends it with a refusal.
 */
#include "platform/commdlg/open_choice.h"

#include <platform/commdlg/commdlg.h>
#include <platform/core/fileops.h>

#include "platform/commdlg/file_filter.h"
#include "platform/commdlg/file_names.h"
#include "platform/commdlg/native_paths.h"

#include <sys/stat.h>

namespace qs::commdlg {
namespace {

bool IsValidName(const CString& name) {
  for (int i = 0; i < name.GetLength(); ++i) {
    const WCHAR ch = name[i];
    if (ch < 0x20 || CString(u"*?\"<>|").Find(ch) >= 0) return false;
  }
  return !name.IsEmpty();
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Built afresh, so a refusal in the middle of the loop carries none of the names gathered before
// it.
OpenChoice Refuse(OpenChoice::Reason reason) {
  OpenChoice c;
  c.kind = OpenChoice::kRefuse;
  c.reason = reason;
  return c;
}

}  // namespace

OpenChoice InterpretOpen(const std::string& folder, LPCWSTR typed, DWORD flags, LPCWSTR defExt) {
  const std::vector<CString> names = SplitTypedNames(typed);
  OpenChoice choice;
  if (names.empty()) return choice;
  if (names.size() > 1 && (flags & OFN_ALLOWMULTISELECT) == 0) return Refuse(OpenChoice::kSeveralNames);

  if (names.size() == 1) {
    std::string path;
    if (!ResolveModulePath(folder, names[0], path)) return Refuse(OpenChoice::kPathMissing);
    if (IsFolder(path)) {
      choice.kind = OpenChoice::kNavigate;
      choice.folder = path;
      return choice;
    }
    const CString base = CString::FromUtf8(BaseName(path));
    if (HasWildcards(base.Str())) {
      const std::string where = DirName(path);
      if (!IsFolder(where)) return Refuse(OpenChoice::kPathMissing);
      choice.kind = OpenChoice::kSetPattern;
      choice.folder = where;
      choice.pattern = base;
      return choice;
    }
  }

  choice.kind = OpenChoice::kAccept;
  for (const CString& typedName : names) {
    std::string path;
    if (!ResolveModulePath(folder, typedName, path)) return Refuse(OpenChoice::kPathMissing);
    const std::string where = DirName(path);
    CString name = CString::FromUtf8(BaseName(path));
    // The first name sets the folder; later ones are compared after resolving, so the form they
    // were typed in does not matter.
    if (choice.names.empty()) {
      choice.folder = where;
    } else if (where != choice.folder) {
      return Refuse(OpenChoice::kSeveralFolders);
    }
    if ((flags & OFN_NOVALIDATE) == 0 && !IsValidName(name)) return Refuse(OpenChoice::kInvalidName);
    // Holds under OFN_NOVALIDATE too: the root has no last part, and as one of several names it
    // has not been caught as a folder above.
    if (name.IsEmpty()) return Refuse(OpenChoice::kInvalidName);
    // Comes before the existence test, so with defExt "png" the text "new name" is looked up as
    // "new name.png". A dot anywhere in the name counts as an extension.
    if (defExt != nullptr && *defExt != 0 && name.Find(u'.') < 0) name += CString(u".") + defExt;
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0 && !IsFolder(where)) {
      return Refuse(OpenChoice::kPathMissing);
    }
    if ((flags & OFN_FILEMUSTEXIST) != 0 && !Exists(JoinPath(where, name.ToUtf8()))) {
      return Refuse(OpenChoice::kFileMissing);
    }
    choice.names.push_back(name);
  }
  return choice;
}

}  // namespace qs::commdlg
