// What an open dialog hands back, in the system's buffer forms.
//
// - SplitTypedNames reads the file-name box: several names each in double
//   quotes ("a.jpg" "b.jpg"), or one name as typed (blanks and all).
// - StoreSelection writes the choice into ofn.lpstrFile (nMaxFile
//   characters): one name as its full path; several, with
//   OFN_ALLOWMULTISELECT, as the folder, a zero, each name and a zero, and a
//   closing zero. It sets nFileOffset, nFileExtension and lpstrFileTitle.
//   When the choice needs more than nMaxFile characters nothing of it is
//   written: the first character holds the size needed (at most 0xFFFF),
//   the result is FNERR_BUFFERTOOSMALL.
// - FirstPathPosition/NextPathName walk a filled buffer, giving each full
//   path in turn; they never read past nMaxFile.
#pragma once

#include <platform/commdlg/commdlg.h>
#include <platform/core/cstring.h>

#include <vector>

namespace qs::commdlg {

std::vector<CString> SplitTypedNames(LPCWSTR text);

// `folder` in the module's form ("\" separators); `names` not empty.
DWORD StoreSelection(OPENFILENAMEW& ofn, const CString& folder, const std::vector<CString>& names);

// The folder and the name joined by one "\".
CString JoinModulePath(const CString& folder, const CString& name);

// Null when the buffer holds nothing to walk.
POSITION FirstPathPosition(const OPENFILENAMEW& ofn);
// REQUIRES: pos from FirstPathPosition or a previous call, not null.
// Null in pos after the last path.
CString NextPathName(const OPENFILENAMEW& ofn, POSITION& pos);

}  // namespace qs::commdlg
