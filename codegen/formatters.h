// The seven small formatters through which every number, colour, size and
// list field enters generated page code. They hold no state and return new
// values; their exact output is what stands in the published page.
#pragma once

#include <platform/platform.h>

// "#RRGGBB", upper-case hexadecimal, red first; the top byte is ignored.
CString ColorToHex(COLORREF color);
// Signed decimal as "%d" writes it.
CString IntToString(int value);
// Fixed-point with at most `precision` decimals, trailing zeros and a bare
// point removed: 100.0f -> "100", 12.5f -> "12.5".
CString FloatToString(float value, int precision);
// The CSS pixel size, as text, of a font size in points (a fixed table; sizes
// above 160 fall back to "12"). Callers append "px".
CString PointsToPixels(int points);
// TRUE when the text holds "http:" or "https:" anywhere, in any case.
BOOL IsURL(LPCWSTR text);
// Field `index` (from 0) of the text split at `separator`; empty when the text
// has fewer fields.
CString ExtractField(LPCWSTR text, int index, WCHAR separator);
// Appends the text unless an element already equals it exactly (case-sensitive).
void AddUniqueString(CStringArray& list, LPCWSTR text);
