#include "editor/help_document.h"

CString HelpDocumentPath(LPCWSTR modulePath) {
  const CString path(modulePath != nullptr ? modulePath : u"");
  // Longest first: ".qsm64" ends with neither of the others, but keeping the
  // order makes that plain to a reader adding a suffix.
  for (LPCWSTR suffix : {u".qsm64", u".qsm", u".uqsm"}) {
    const int length = lstrlenW(suffix);
    if (path.GetLength() >= length && path.Right(length).CompareNoCase(suffix) == 0) {
      return path.Left(path.GetLength() - length) + CString(u".pdf");
    }
  }
  return CString();
}
