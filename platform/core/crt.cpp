// C run-time text helpers: _wtoi, _wsplitpath, lstrcpynW and friends, and the
// case mapping that CString uses.
#include <platform/core/crt.h>

#include <algorithm>
#include <climits>

namespace {

// Null counts as empty text.
size_t Length(LPCWSTR text) {
  size_t n = 0;
  if (text != nullptr)
    while (text[n] != 0) ++n;
  return n;
}

// Copies [begin, end) into out, cut to size - 1 units and zero-terminated.
void CopyPart(LPWSTR out, size_t size, LPCWSTR begin, LPCWSTR end) {
  if (out == nullptr) return;
  // size must be at least 1, because size - 1 is unsigned and would wrap at 0.
  const size_t n = std::min(static_cast<size_t>(end - begin), size - 1);
  std::copy(begin, begin + n, out);
  out[n] = 0;
}

bool IsSeparator(WCHAR ch) { return ch == u'\\' || ch == u'/'; }

}  // namespace

int _wtoi(LPCWSTR text) {
  if (text == nullptr) return 0;
  LPCWSTR p = text;
  while (QsIsSpace(*p)) ++p;
  bool negative = false;
  if (*p == u'-' || *p == u'+') {
    negative = *p == u'-';
    ++p;
  }
  // Out of range clamps to INT_MAX or INT_MIN; digits beyond that are read and change nothing.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long value = 0;
  // Clamping at each digit also keeps value * 10 from overflowing, however many digits follow. For
  // "-2147483649" value reaches 214748364, the last digit makes it 2147483649, min cuts that to
  // 2147483648, and negating gives INT_MIN.
  for (; *p >= u'0' && *p <= u'9'; ++p) value = std::min(limit, value * 10 + (*p - u'0'));
  return static_cast<int>(negative ? -value : value);
}

// Cuts the path at three points, so the parts joined in order give it back unless one was
// shortened: "C:\a\b.txt" becomes "C:", "\a\", "b" and ".txt". No sizes are passed, so each buffer
// must hold its _MAX_ count of units; a null output is skipped.
void _wsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext) {
  if (path == nullptr) path = u"";
  LPCWSTR p = path;
  LPCWSTR end = path + Length(path);
  if (p[0] != 0 && p[1] == u':') {
    CopyPart(drive, _MAX_DRIVE, p, p + 2);
    p += 2;
  } else {
    // An empty range still writes the terminator, so drive is set even when the path has none.
    CopyPart(drive, _MAX_DRIVE, p, p);
  }
  LPCWSTR nameStart = p;
  for (LPCWSTR q = p; q < end; ++q)
    if (IsSeparator(*q)) nameStart = q + 1;
  CopyPart(dir, _MAX_DIR, p, nameStart);
  // Starting at end means a name without a dot gets an empty ext. The backward search finds the
  // last dot and stops at nameStart, so dots in folder names don't count.
  LPCWSTR dot = end;
  for (LPCWSTR q = end; q > nameStart;) {
    --q;
    if (*q == u'.') {
      dot = q;
      break;
    }
  }
  CopyPart(fname, _MAX_FNAME, nameStart, dot);
  CopyPart(ext, _MAX_EXT, dot, end);
}

// maxChars includes the terminator, so 4 copies at most three units. At zero or below nothing is
// written, and a null src gives an empty string.
LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int maxChars) {
  if (dst == nullptr || maxChars <= 0) return dst;
  int i = 0;
  if (src != nullptr)
    for (; i < maxChars - 1 && src[i] != 0; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

int lstrlenW(LPCWSTR text) { return static_cast<int>(Length(text)); }

// Orders by the value of the lower-cased units, not by any language's rules. The terminator is the
// smallest unit, so a prefix sorts before the longer text.
int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  if (a == nullptr) a = u"";
  if (b == nullptr) b = u"";
  for (;; ++a, ++b) {
    const WCHAR x = QsToLower(*a);
    const WCHAR y = QsToLower(*b);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

WCHAR QsToLower(WCHAR c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<WCHAR>(c + 0x20) : c;
  // 0xD7 is the multiplication sign, which sits among the capitals.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<WCHAR>(c + 0x20);
  // This goes one way: QsToUpper turns i into a plain I, not back into 0x0130.
  if (c == 0x0130) return u'i';
  if (c == 0x0178) return 0x00FF;
  // Latin Extended-A: upper case at the even (or, in two runs, odd) unit of each pair.
  if ((c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177))
    return (c & 1) == 0 ? static_cast<WCHAR>(c + 1) : c;
  if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) return (c & 1) == 1 ? static_cast<WCHAR>(c + 1) : c;
  // Greek.
  if (c == 0x0386) return 0x03AC;
  if (c >= 0x0388 && c <= 0x038A) return static_cast<WCHAR>(c + 0x25);
  if (c == 0x038C) return 0x03CC;
  if (c == 0x038E || c == 0x038F) return static_cast<WCHAR>(c + 0x3F);
  // 0x03A2 is unassigned; adding 0x20 would turn it into 0x03C2, the final sigma.
  if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return static_cast<WCHAR>(c + 0x20);
  // Cyrillic.
  if (c >= 0x0400 && c <= 0x040F) return static_cast<WCHAR>(c + 0x50);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<WCHAR>(c + 0x20);
  if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF)) return (c & 1) == 0 ? static_cast<WCHAR>(c + 1) : c;
  return c;
}

// Undoes QsToLower for paired letters, with the same ranges shifted to their lower halves. 0x0131
// and 0x03C2 are extra: their capitals lower to a different letter.
WCHAR QsToUpper(WCHAR c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<WCHAR>(c - 0x20) : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<WCHAR>(c - 0x20);
  if (c == 0x00FF) return 0x0178;
  if (c == 0x0131) return u'I';
  if ((c >= 0x0101 && c <= 0x012F) || (c >= 0x0133 && c <= 0x0137) || (c >= 0x014B && c <= 0x0177))
    return (c & 1) == 1 ? static_cast<WCHAR>(c - 1) : c;
  if ((c >= 0x013A && c <= 0x0148) || (c >= 0x017A && c <= 0x017E)) return (c & 1) == 0 ? static_cast<WCHAR>(c - 1) : c;
  if (c == 0x03AC) return 0x0386;
  if (c >= 0x03AD && c <= 0x03AF) return static_cast<WCHAR>(c - 0x25);
  if (c == 0x03CC) return 0x038C;
  if (c == 0x03CD || c == 0x03CE) return static_cast<WCHAR>(c - 0x3F);
  // Must come before the range below, which would turn it into the unassigned 0x03A2.
  if (c == 0x03C2) return 0x03A3;  // final sigma
  if (c >= 0x03B1 && c <= 0x03CB) return static_cast<WCHAR>(c - 0x20);
  if (c >= 0x0430 && c <= 0x044F) return static_cast<WCHAR>(c - 0x20);
  if (c >= 0x0450 && c <= 0x045F) return static_cast<WCHAR>(c - 0x50);
  if ((c >= 0x0461 && c <= 0x0481) || (c >= 0x048B && c <= 0x04BF)) return (c & 1) == 1 ? static_cast<WCHAR>(c - 1) : c;
  return c;
}

bool QsIsSpace(WCHAR c) {
  if (c == u' ' || (c >= 0x09 && c <= 0x0D)) return true;
  if (c < 0x80) return false;
  return c == 0x0085 || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}
