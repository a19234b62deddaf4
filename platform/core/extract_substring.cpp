// AfxExtractSubString: one field of a separated text, as the class library
// splits it. Fields are counted from 0; a separator at the end opens an empty
// last field, so "a|b|" has three fields.
#include <platform/core/cstring.h>

BOOL AfxExtractSubString(CString& result, LPCWSTR text, int index, WCHAR sep) {
  result.Empty();
  if (text == nullptr || index < 0) return FALSE;
  LPCWSTR p = text;
  for (; index > 0; --index) {
    while (*p != 0 && *p != sep) ++p;
    if (*p == 0) return FALSE;
    ++p;  // past the separator
  }
  LPCWSTR end = p;
  while (*end != 0 && *end != sep) ++end;
  result = CString(p, static_cast<int>(end - p));
  return TRUE;
}
