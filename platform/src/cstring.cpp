// CString: construction, editing, searching and trimming. Index arguments are
// clamped the way the class library clamps them, so that callers may pass
// counts past the end; only GetAt/SetAt insist on a valid index.
#include <platform/cstring.h>

#include "allocating.h"

#include <platform/crt.h>
#include <platform/exceptions.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "codepage.h"

namespace {

// Each byte becomes exactly one UTF-16 unit through Windows-1252, so narrow text is not read as
// UTF-8 here; that is what FromUtf8 is for. Null gives an empty string. The cast to BYTE matters
// because a plain char may be signed, and bytes from 0x80 up would then arrive negative.
std::u16string FromNarrow(const char* text) {
  std::u16string out;
  if (text == nullptr) return out;
  for (const char* p = text; *p != 0; ++p) out.push_back(qs::Windows1252ToUnit(static_cast<BYTE>(*p)));
  return out;
}

// Null reads as empty text, which lets the callers below take null without a test of their own.
// The view only borrows the characters, so it must not be used after the text it came from
// changes.
std::u16string_view View(LPCWSTR text) {
  return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

bool InSet(std::u16string_view set, WCHAR ch) { return set.find(ch) != std::u16string_view::npos; }

}  // namespace

int QsWideLength(LPCWSTR text) { return static_cast<int>(View(text).size()); }

CString::CString(LPCWSTR text) : m_str(View(text)) {}

CString::CString(LPCWSTR text, int length) {
  // Null is accepted only together with length 0, which gives an empty string.
  if (length < 0 || (text == nullptr && length > 0)) AfxThrowInvalidArgException();
  // Takes exactly this many units and does not stop at a zero, so the caller must have that many
  // readable.
  if (length > 0) m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(const char* ascii) : m_str(FromNarrow(ascii)) {}

CString::CString(WCHAR ch, int repeat) {
  if (repeat > 0) m_str.assign(static_cast<size_t>(repeat), ch);
}

CString::CString(std::u16string_view text) : m_str(text) {}

CString& CString::operator=(LPCWSTR text) {
  // The text may point into this string; assign copies through a view first.
  std::u16string copy(View(text));
  m_str.swap(copy);
  return *this;
}

CString& CString::operator=(const char* ascii) {
  m_str = FromNarrow(ascii);
  return *this;
}

CString& CString::operator=(WCHAR ch) {
  m_str.assign(1, ch);
  return *this;
}

CString& CString::operator+=(const CString& other) {
  m_str += other.m_str;
  return *this;
}

CString& CString::operator+=(LPCWSTR text) {
  // The text may point into this string's own buffer, which can move when the string grows, so it
  // is copied before the append.
  std::u16string copy(View(text));
  m_str += copy;
  return *this;
}

CString& CString::operator+=(const char* ascii) {
  m_str += FromNarrow(ascii);
  return *this;
}

CString& CString::operator+=(WCHAR ch) {
  m_str.push_back(ch);
  return *this;
}

WCHAR CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
  return m_str[static_cast<size_t>(index)];
}

void CString::SetAt(int index, WCHAR ch) {
  if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
  m_str[static_cast<size_t>(index)] = ch;
}

// Returns the length after the deletion, also when nothing was deleted. A negative index counts as
// 0, and a count of zero or less removes nothing.
int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  const int length = GetLength();
  if (count > 0 && index < length) {
    // Comparing count with the units left, rather than adding it to index, keeps a huge count from
    // overflowing. For "abcdef", Delete(4, 10) takes min(10, 2) = 2 units and leaves "abcd".
    const int n = std::min(count, length - index);
    m_str.erase(static_cast<size_t>(index), static_cast<size_t>(n));
  }
  return GetLength();
}

int CString::Insert(int index, WCHAR ch) {
  // A negative index inserts at the front and one past the end appends.
  index = std::clamp(index, 0, GetLength());
  m_str.insert(m_str.begin() + index, ch);
  return GetLength();
}

int CString::Insert(int index, LPCWSTR text) {
  index = std::clamp(index, 0, GetLength());
  // Copied for the same reason as in operator+=: the text may lie inside the buffer that is about
  // to shift.
  std::u16string copy(View(text));
  m_str.insert(static_cast<size_t>(index), copy);
  return GetLength();
}

// Orders by the numeric value of the UTF-16 units, with no locale or case rules, and reduces the
// result to -1, 0 or 1. Null compares as empty text.
int CString::Compare(LPCWSTR text) const {
  const int r = std::u16string_view(m_str).compare(View(text));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCWSTR text) const {
  std::u16string_view other = View(text);
  // Only the common part is compared unit by unit; if it is equal, the shorter string sorts first,
  // so "abc" against "ABCD" gives -1.
  const size_t n = std::min(m_str.size(), other.size());
  for (size_t i = 0; i < n; ++i) {
    const WCHAR a = QsToLower(m_str[i]);
    const WCHAR b = QsToLower(other[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (m_str.size() == other.size()) return 0;
  return m_str.size() < other.size() ? -1 : 1;
}

int CString::Find(WCHAR ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  const size_t at = m_str.find(ch, static_cast<size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR text, int start) const {
  // Unlike the single-character search, start may equal the length: an empty text is found there,
  // while a character never could be.
  if (text == nullptr || start < 0 || start > GetLength()) return -1;
  const size_t at = m_str.find(std::u16string_view(text), static_cast<size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(WCHAR ch) const {
  const size_t at = m_str.rfind(ch);
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCWSTR chars) const {
  std::u16string_view set = View(chars);
  if (set.empty()) return -1;
  const size_t at = m_str.find_first_of(set);
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(std::u16string_view(m_str).substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(std::u16string_view(m_str).substr(m_str.size() - static_cast<size_t>(count)));
}

// The full length is more than can remain after a positive first, and the other overload cuts it
// down to the rest.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  const int length = GetLength();
  // The start is clamped before the count, so length - first cannot be negative and the second
  // clamp has a valid range. For "hello", Mid(3, 10) becomes first 3, count 2, giving "lo".
  first = std::clamp(first, 0, length);
  count = std::clamp(count, 0, length - first);
  return CString(std::u16string_view(m_str).substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString& CString::MakeLower() {
  for (auto& ch : m_str) ch = QsToLower(ch);
  return *this;
}

CString& CString::MakeUpper() {
  for (auto& ch : m_str) ch = QsToUpper(ch);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

int CString::Remove(WCHAR ch) {
  const size_t before = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Replace(WCHAR oldCh, WCHAR newCh) {
  int count = 0;
  for (auto& ch : m_str) {
    if (ch == oldCh) {
      ch = newCh;
      ++count;
    }
  }
  return count;
}

// Works in one pass from left to right and returns the number of matches. Inserted text is not
// searched again, so replacing "aa" with "b" in "aaa" gives "ba" and returns 1. An empty or null
// pattern changes nothing; a null replacement deletes the matches.
int CString::Replace(LPCWSTR oldText, LPCWSTR newText) {
  std::u16string_view from = View(oldText);
  if (from.empty()) return 0;
  // Copies, since either text may point into this string.
  const std::u16string pattern(from);
  const std::u16string replacement(View(newText));
  std::u16string out;
  int count = 0;
  size_t pos = 0;
  for (;;) {
    const size_t at = m_str.find(pattern, pos);
    if (at == std::u16string::npos) break;
    // The stretch between the previous match and this one is copied unchanged; m_str itself stays
    // intact until the final swap, so the positions remain valid.
    out.append(m_str, pos, at - pos);
    out += replacement;
    pos = at + pattern.size();
    ++count;
  }
  if (count == 0) return 0;
  out.append(m_str, pos, std::u16string::npos);
  m_str.swap(out);
  return count;
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_str.size() && QsIsSpace(m_str[i])) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(WCHAR ch) {
  size_t i = 0;
  while (i < m_str.size() && m_str[i] == ch) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(LPCWSTR chars) {
  const std::u16string set(View(chars));
  size_t i = 0;
  while (i < m_str.size() && InSet(set, m_str[i])) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_str.size();
  while (n > 0 && QsIsSpace(m_str[n - 1])) --n;
  m_str.resize(n);
  return *this;
}

CString& CString::TrimRight(WCHAR ch) {
  size_t n = m_str.size();
  while (n > 0 && m_str[n - 1] == ch) --n;
  m_str.resize(n);
  return *this;
}

CString& CString::TrimRight(LPCWSTR chars) {
  const std::u16string set(View(chars));
  size_t n = m_str.size();
  while (n > 0 && InSet(set, m_str[n - 1])) --n;
  m_str.resize(n);
  return *this;
}

// Hands out the string's own storage, which stays valid only until the string next changes.
// Growing fills with zeros and really lengthens the string: "abc" with minLength 10 holds seven
// zeros after the text until ReleaseBuffer cuts them off.
LPWSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) {
    qs::Allocating([&] { m_str.resize(static_cast<size_t>(minLength)); });
  }
  return m_str.data();
}

LPWSTR CString::GetBufferSetLength(int length) {
  if (length < 0) AfxThrowInvalidArgException();
  qs::Allocating([&] { m_str.resize(static_cast<size_t>(length)); });
  return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    // A negative length means the caller wrote zero-terminated text, so the string ends at the
    // first zero; with no zero inside, the whole length stays.
    const size_t zero = m_str.find(u'\0');
    if (zero != std::u16string::npos) m_str.resize(zero);
    return;
  }
  // This can only shorten: a length beyond the current size is ignored.
  if (static_cast<size_t>(newLength) <= m_str.size()) m_str.resize(static_cast<size_t>(newLength));
}

CString CString::FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, since no sequence yields more units than it has bytes: four bytes give
  // two units, and an invalid byte gives one.
  out.reserve(utf8.size());
  const size_t n = utf8.size();
  size_t i = 0;
  // Also checks the bound, so a sequence cut off at the end of the input is treated as invalid
  // instead of being read past.
  auto cont = [&](size_t k) { return k < n && (static_cast<BYTE>(utf8[k]) & 0xC0) == 0x80; };
  while (i < n) {
    const BYTE b = static_cast<BYTE>(utf8[i]);
    // These defaults stand unless a branch below accepts a full sequence: one U+FFFD is written
    // and only one byte is skipped. So C3 28 gives U+FFFD and then "(", and the encoded surrogate
    // ED A0 80 gives three U+FFFD.
    char32_t cp = 0xFFFD;
    size_t used = 1;
    if (b < 0x80) {
      cp = b;
    } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
      // C3 A9 gives (3 << 6) | 0x29 = U+00E9. Lead bytes C0 and C1 are left out because they could
      // only begin overlong forms.
      cp = ((b & 0x1Fu) << 6) | (static_cast<BYTE>(utf8[i + 1]) & 0x3Fu);
      used = 2;
    } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
      const char32_t v = ((b & 0x0Fu) << 12) | ((static_cast<BYTE>(utf8[i + 1]) & 0x3Fu) << 6) |
                         (static_cast<BYTE>(utf8[i + 2]) & 0x3Fu);
      // Overlong forms and encoded surrogates are invalid.
      if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
        cp = v;
        used = 3;
      }
    } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      const char32_t v = ((b & 0x07u) << 18) | ((static_cast<BYTE>(utf8[i + 1]) & 0x3Fu) << 12) |
                         ((static_cast<BYTE>(utf8[i + 2]) & 0x3Fu) << 6) | (static_cast<BYTE>(utf8[i + 3]) & 0x3Fu);
      // Smaller values are overlong forms, and F4 can lead to values above the last Unicode code
      // point.
      if (v >= 0x10000 && v <= 0x10FFFF) {
        cp = v;
        used = 4;
      }
    }
    if (cp >= 0x10000) {
      // Splits the value into a surrogate pair: U+1F600 becomes 0xF600, whose upper bits 0x3D give
      // D83D and whose lower ten bits 0x200 give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<WCHAR>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<WCHAR>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<WCHAR>(cp));
    }
    i += used;
  }
  return CString(std::u16string_view(out));
}

std::string CString::ToUtf8() const {
  std::string out;
  out.reserve(m_str.size());
  const size_t n = m_str.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t cp = m_str[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && m_str[i + 1] >= 0xDC00 && m_str[i + 1] <= 0xDFFF) {
      // The reverse of the split in FromUtf8: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      // The extra step of i keeps the low half from being handled again as a lone surrogate.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (m_str[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // U+20AC becomes E2 82 AC: the top four bits go into the lead byte, then six bits into each
      // following byte.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, LPCWSTR b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(LPCWSTR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, WCHAR b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(WCHAR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, const char* b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const char* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

bool operator==(const CString& a, const CString& b) { return a.Str() == b.Str(); }
// Null equals an empty string, because View turns it into one.
bool operator==(const CString& a, LPCWSTR b) { return std::u16string_view(a.Str()) == View(b); }
bool operator==(const CString& a, const char* b) { return a.Str() == FromNarrow(b); }
// Orders by unit values as Compare does, so case matters.
bool operator<(const CString& a, const CString& b) { return a.Str() < b.Str(); }
