// What pressing Open means for what the file-name box holds, decided apart
// from the dialog's windows:
// - nothing typed: nothing happens;
// - a folder (relative to the current one, or absolute; "\" or "/"): the
//   dialog goes there;
// - a pattern ("*.png", "pics\*.gif"): it becomes the file type shown (in
//   that folder);
// - one name, or with OFN_ALLOWMULTISELECT several quoted names of one
//   folder: the dialog ends with those names.
// Refused, with the reason, are: several names without OFN_ALLOWMULTISELECT,
// names in different folders (the multiple-selection form has one folder),
// names with characters no file name may hold ("*?\"<>|" and control
// characters) unless OFN_NOVALIDATE, a missing file under
// OFN_FILEMUSTEXIST, a missing folder under OFN_PATHMUSTEXIST. A default
// extension is added to a name that has none.
#pragma once

#include <platform/core/cstring.h>

#include <string>
#include <vector>

namespace qs::commdlg {

struct OpenChoice {
  enum Kind { kNothing, kNavigate, kSetPattern, kAccept, kRefuse };
  enum Reason { kNoReason, kSeveralNames, kSeveralFolders, kInvalidName, kFileMissing, kPathMissing };
  Kind kind = kNothing;
  Reason reason = kNoReason;
  std::string folder;          // kNavigate, kSetPattern: where to go; kAccept: the names' folder
  CString pattern;             // kSetPattern
  std::vector<CString> names;  // kAccept
};

// `folder` is the current native folder; `defExt` may be null.
OpenChoice InterpretOpen(const std::string& folder, LPCWSTR typed, DWORD flags, LPCWSTR defExt);

}  // namespace qs::commdlg
