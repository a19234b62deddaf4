/*
 * Turns numbers, colours and font sizes into text, and tests, splits and collects strings. Whole
 * numbers and colours are formatted directly, while FloatToString builds its format with
 * IntToString and takes the result apart with ExtractField. PointsToPixels looks its answer up in
 * a constant table. Only AddUniqueString changes an argument, the caller's list.
 */
#include "codegen/formatters.h"

CString ColorToHex(COLORREF color) {
  CString text;
  text.Format(u"#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
  return text;
}

CString IntToString(int value) {
  CString text;
  text.Format(u"%d", value);
  return text;
}

CString FloatToString(float value, int precision) {
  CString format = CString(u"%.") + IntToString(precision) + u"f";
  CString text;
  text.Format(format, static_cast<double>(value));
  CString whole = ExtractField(text, 0, u'.');
  CString fraction = ExtractField(text, 1, u'.');
  // TrimRight removes any of the given characters, so the whole part is split off first:
  // "100.0000" keeps "100" and loses "0000", and "12.5000" becomes "12.5".
  fraction.TrimRight(u".0");
  if (!fraction.IsEmpty()) {
    whole += u'.';
    whole += fraction;
  }
  return whole;
}

namespace {

// Each row covers the sizes above the previous bound up to its own; the
// bounds are the font sizes the Style page offers.
struct PixelRow {
  int maxPoints;
  const char16_t* pixels;
};

constexpr PixelRow kPixelRows[] = {
    {6, u"8"},    {7, u"9.3"},  {8, u"11"},   {9, u"12"},   {10, u"13"},  {11, u"15"},
    {12, u"16"},  {13, u"17"},  {14, u"19"},  {15, u"20"},  {16, u"21"},  {18, u"24"},
    {20, u"27"},  {22, u"29"},  {24, u"32"},  {26, u"35"},  {28, u"37"},  {32, u"43"},
    {36, u"48"},  {40, u"53"},  {48, u"64"},  {56, u"75"},  {64, u"85"},  {72, u"96"},
    {80, u"107"}, {88, u"117"}, {96, u"128"}, {104, u"139"}, {112, u"149"}, {120, u"160"},
    {128, u"171"}, {136, u"181"}, {144, u"192"}, {152, u"203"}, {160, u"213"},
};

}  // namespace

// The first row that reaches the size wins, so the rows must stay in ascending order: 17 passes 16
// and stops at 18, giving "24".
CString PointsToPixels(int points) {
  for (const PixelRow& row : kPixelRows) {
    if (points <= row.maxPoints) return CString(row.pixels);
  }
  return CString(u"12");
}

BOOL IsURL(LPCWSTR text) {
  CString lower(text);
  lower.MakeLower();
  // "https:" does not contain "http:", so both are searched for.
  return lower.Find(u"http:") != -1 || lower.Find(u"https:") != -1;
}

CString ExtractField(LPCWSTR text, int index, WCHAR separator) {
  CString field;
  AfxExtractSubString(field, text, index, separator);
  return field;
}

void AddUniqueString(CStringArray& list, LPCWSTR text) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    if (list[i].Compare(text) == 0) return;
  }
  list.SetAtGrow(list.GetSize(), text);
}
