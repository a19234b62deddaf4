/*
 * Compares the sizes first, so one index is valid for both arrays.
 */
#include "editor/string_arrays.h"

BOOL StringArraysEqual(CStringArray& first, CStringArray& second) {
  if (first.GetSize() != second.GetSize()) return FALSE;
  for (INT_PTR i = 0; i < first.GetSize(); ++i) {
    if (first[i].Compare(second[i]) != 0) return FALSE;
  }
  return TRUE;
}
