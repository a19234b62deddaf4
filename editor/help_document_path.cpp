#include "editor/help_document.h"

CString HelpDocumentPath(LPCWSTR modulePath) {
  const CString path(modulePath != nullptr ? modulePath : u"");
  // At most one of them ends a path, so the order does not matter.
  for (LPCWSTR suffix : {u".qsm64", u".qsm", u".uqsm"}) {
    const int length = lstrlenW(suffix);
    if (path.GetLength() >= length && path.Right(length).CompareNoCase(suffix) == 0) {
      return path.Left(path.GetLength() - length) + CString(u".pdf");
    }
  }
  return CString();
}
