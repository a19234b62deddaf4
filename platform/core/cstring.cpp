// CString: construction, editing, searching and trimming. Index arguments are
// clamped the way the class library clamps them, so that callers may pass
// counts past the end; only GetAt/SetAt insist on a valid index.
#include <platform/core/cstring.h>

#include "platform/core/allocating.h"

#include <platform/core/crt.h>
#include <platform/core/exceptions.h>
#include <platform/core/keys_and_text.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whole aligned blocks are read only where AddressSanitizer does not watch.
#include <platform/core/sanitizers.h>
// An aligned load may take in bytes behind the closing zero. The processor allows that within a
// page, but AddressSanitizer would report it, so there the plain loop does all the work.
#define QS_WHOLE_BLOCK_READS (!QS_UNDER_SANITIZER)

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/core/codepage.h"
#include "platform/core/small_blocks.h"

namespace {

// Widens zero-terminated Windows-1252 text; null gives an empty string. The cast to BYTE matters
// where char is signed: byte 0x80 must arrive as 128, not as -128.
std::u16string FromNarrow(const char* text) {
  std::u16string out;
  if (text == nullptr) return out;
  for (const char* p = text; *p != 0; ++p) out.push_back(qs::Windows1252ToUnit(static_cast<BYTE>(*p)));
  return out;
}

// The units before the zero that ends text; eight at a time where the
// processor compares that many at once, never reading past the aligned
// sixteen bytes that hold the zero (so never past the text's page).
size_t UnitsBeforeZero(const WCHAR* text) {
  const WCHAR* p = text;
#if defined(__SSE2__) && QS_WHOLE_BLOCK_READS
  // Two-byte steps from an odd address would never reach a 16-byte boundary, so such a text is
  // left to the plain loop at the end.
  if ((reinterpret_cast<std::uintptr_t>(p) & 1) == 0) {
    while ((reinterpret_cast<std::uintptr_t>(p) & 15) != 0) {
      if (*p == 0) return static_cast<size_t>(p - text);
      ++p;
    }
    const __m128i zero = _mm_setzero_si128();
    const auto zeroIn = [&zero](const WCHAR* block) {
      return _mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(block)), zero);
    };
    // Sixteen bytes at a time up to a 64-byte boundary, then 64 at a time:
    // an aligned 64 bytes never straddle a page.
    for (; (reinterpret_cast<std::uintptr_t>(p) & 63) != 0; p += 8) {
      // The mask has one bit per byte, thus two per unit. If the third unit of the block is the
      // zero, bits 4 and 5 are set, the count of trailing zero bits is 4, and half of that is the
      // index 2.
      const int found = _mm_movemask_epi8(zeroIn(p));
      if (found != 0) return static_cast<size_t>(p - text) + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found))) / 2;
    }
    for (;; p += 32) {
      // The four comparisons are merged so that one test passes over 32 units.
      const __m128i any = _mm_or_si128(_mm_or_si128(zeroIn(p), zeroIn(p + 8)), _mm_or_si128(zeroIn(p + 16), zeroIn(p + 24)));
      if (_mm_movemask_epi8(any) == 0) continue;
      // Needs no bound, since one of the four blocks from p on is known to hold a zero.
      for (;; p += 8) {
        const int found = _mm_movemask_epi8(zeroIn(p));
        if (found != 0) return static_cast<size_t>(p - text) + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found))) / 2;
      }
    }
  }
#endif
  while (*p != 0) ++p;
  return static_cast<size_t>(p - text);
}

// Null counts as an empty text. The view's data pointer is then null as well, so code fed from
// here must not copy when the size is zero.
std::u16string_view View(LPCWSTR text) {
  return text == nullptr ? std::u16string_view() : std::u16string_view(text, UnitsBeforeZero(text));
}

bool InSet(std::u16string_view set, WCHAR ch) { return set.find(ch) != std::u16string_view::npos; }

}  // namespace

int QsWideLength(LPCWSTR text) { return static_cast<int>(View(text).size()); }

// --- Storage -------------------------------------------------------------------

namespace {

constexpr size_t kMaxLength = static_cast<size_t>(INT_MAX);

// Capacity leaves out the closing zero, for which one more unit is taken. Lengths are handed out
// as int, hence the limit. Callers ask for the block before they change any member, so a throw
// leaves the string as it was.
WCHAR* NewBlock(size_t capacity) {
  if (capacity > kMaxLength) AfxThrowMemoryException();
  auto* block = static_cast<WCHAR*>(qs::SmallBlockTake((capacity + 1) * sizeof(WCHAR)));
  if (block == nullptr) AfxThrowMemoryException();
  return block;
}

// Whether a text lies inside the block [data, data + length].
bool Inside(const WCHAR* text, const WCHAR* data, size_t length) {
  // std::less_equal orders pointers into unrelated blocks too, which a bare <= does not promise.
  // The end is included, so an empty text at the closing zero counts as inside.
  return std::less_equal<const WCHAR*>()(data, text) && std::less_equal<const WCHAR*>()(text, data + length);
}

}  // namespace

// Does not ask IsHeap itself, so it is only for a string that owns a block.
void CString::Release() {
  qs::SmallBlockGive(m_heap.data);
  SetSmallEmpty();
}

// Makes room for length units and keeps the text; it never shrinks. With grow the room at least
// doubles, so that a run of appends does not copy the text each time: from a room of 100, a
// request for 101 gives 200 with grow and 101 without.
void CString::Reserve(int length, bool grow) {
  const int room = GetAllocLength();
  if (length <= room) return;
  size_t capacity = static_cast<size_t>(length);
  if (grow) capacity = std::max(capacity, std::min(kMaxLength, static_cast<size_t>(room) * 2));
  WCHAR* block = NewBlock(capacity);
  const int kept = GetLength();
  // The extra unit carries the closing zero over. The old block may be given back only after this
  // copy, and m_heap is overwritten last because Data() and IsHeap() still have to describe the
  // old storage.
  std::memcpy(block, Data(), (static_cast<size_t>(kept) + 1) * sizeof(WCHAR));
  if (IsHeap()) qs::SmallBlockGive(m_heap.data);
  m_heap.data = block;
  m_heap.length = static_cast<std::uint32_t>(kept);
  m_heap.capacity = static_cast<std::uint32_t>(capacity) | kHeapBit;
}

// Replaces the whole text, using the present room if it suffices; otherwise the new block fits
// exactly. A length of zero always takes the first branch, where nothing is read, so text may then
// be null.
void CString::AssignUnits(const WCHAR* text, size_t length) {
  if (length > kMaxLength) AfxThrowMemoryException();
  const int n = static_cast<int>(length);
  if (n <= GetAllocLength()) {
    // The text may lie in this very string: moved, not copied.
    if (length > 0) std::memmove(MutableData(), text, length * sizeof(WCHAR));
    SetLength(n);
    return;
  }
  // A new block first, so a text inside the old one is still there to copy.
  WCHAR* block = NewBlock(length);
  std::memcpy(block, text, length * sizeof(WCHAR));
  block[length] = 0;
  if (IsHeap()) qs::SmallBlockGive(m_heap.data);
  m_heap.data = block;
  m_heap.length = static_cast<std::uint32_t>(length);
  m_heap.capacity = static_cast<std::uint32_t>(length) | kHeapBit;
}

void CString::AppendUnits(const WCHAR* text, size_t length) {
  const size_t old = static_cast<size_t>(GetLength());
  // Written as a subtraction because the sum old + length could wrap around for a huge length.
  if (length > kMaxLength - old) AfxThrowMemoryException();
  const int total = static_cast<int>(old + length);
  if (total > GetAllocLength()) {
    // A text inside this string is found again at the same offset in the new block.
    const bool inside = Inside(text, Data(), old);
    const size_t offset = inside ? static_cast<size_t>(text - Data()) : 0;
    Reserve(total, true);
    if (inside) text = Data() + offset;
  }
  // Also keeps the null pointer of an empty view away from memmove.
  if (length == 0) return;
  WCHAR* data = MutableData();
  // Appending a string to itself works: for "ab" the offset is 0, text now points to the copy in
  // the new block, and its two units land at index 2, giving "abab".
  std::memmove(data + old, text, length * sizeof(WCHAR));
  SetLength(total);
}

CString::CString(const CString& other) {
  // Must come first here and in the other constructors: AssignUnits and Reserve ask for the
  // present room and may give back a present block, so the members need a valid state.
  SetSmallEmpty();
  AssignUnits(other.Data(), static_cast<size_t>(other.GetLength()));
}

CString& CString::operator=(const CString& other) {
  if (this != &other) AssignUnits(other.Data(), static_cast<size_t>(other.GetLength()));
  return *this;
}

// --- Construction and assignment -------------------------------------------------

CString::CString(LPCWSTR text) {
  SetSmallEmpty();
  const std::u16string_view view = View(text);
  AssignUnits(view.data(), view.size());
}

void CString::Construct(LPCWSTR text, int length) {
  if (length < 0 || (text == nullptr && length > 0)) AfxThrowInvalidArgException();
  // Zero length can be skipped since there is no earlier text to clear, whereas SetLong has to
  // call AssignUnits even then to empty the string.
  if (length > 0) AssignUnits(text, static_cast<size_t>(length));
}

void CString::SetLong(LPCWSTR text, int length) {
  if (length < 0 || (text == nullptr && length > 0)) AfxThrowInvalidArgException();
  AssignUnits(text, static_cast<size_t>(length));
}

CString::CString(const char* ascii) {
  SetSmallEmpty();
  const std::u16string units = FromNarrow(ascii);
  AssignUnits(units.data(), units.size());
}

CString::CString(WCHAR ch, int repeat) {
  SetSmallEmpty();
  // A count of zero or less gives an empty string rather than an exception.
  if (repeat <= 0) return;
  Reserve(repeat);
  std::fill_n(MutableData(), repeat, ch);
  SetLength(repeat);
}

CString::CString(std::u16string_view text) {
  SetSmallEmpty();
  AssignUnits(text.data(), text.size());
}

CString& CString::operator=(LPCWSTR text) {
  const std::u16string_view view = View(text);
  AssignUnits(view.data(), view.size());
  return *this;
}

CString& CString::operator=(const char* ascii) {
  const std::u16string units = FromNarrow(ascii);
  AssignUnits(units.data(), units.size());
  return *this;
}

CString& CString::operator=(WCHAR ch) {
  AssignUnits(&ch, 1);
  return *this;
}

CString& CString::operator+=(const CString& other) {
  AppendUnits(other.Data(), static_cast<size_t>(other.GetLength()));
  return *this;
}

CString& CString::operator+=(LPCWSTR text) {
  const std::u16string_view view = View(text);
  AppendUnits(view.data(), view.size());
  return *this;
}

CString& CString::operator+=(const char* ascii) {
  const std::u16string units = FromNarrow(ascii);
  AppendUnits(units.data(), units.size());
  return *this;
}

CString& CString::operator+=(WCHAR ch) {
  AppendUnits(&ch, 1);
  return *this;
}

// --- Access and editing ------------------------------------------------------------

WCHAR CString::GetAt(int index) const {
  // The index of the closing zero, equal to the length, is refused too.
  if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
  return Data()[index];
}

void CString::SetAt(int index, WCHAR ch) {
  if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
  MutableData()[index] = ch;
}

int CString::Delete(int index, int count) {
  // Only the index is moved; count is not shortened to match, so Delete(-2, 3) removes the first
  // three units.
  if (index < 0) index = 0;
  const int length = GetLength();
  if (count > 0 && index < length) {
    // Comparing with what is left avoids the sum index + count, which could overflow. In a text of
    // five, index 3 and count 10 give n = 2, and no tail remains to be moved.
    const int n = std::min(count, length - index);
    WCHAR* data = MutableData();
    std::memmove(data + index, data + index + n, static_cast<size_t>(length - index - n) * sizeof(WCHAR));
    SetLength(length - n);
  }
  return GetLength();
}

int CString::Insert(int index, WCHAR ch) {
  InsertUnits(index, &ch, 1);
  return GetLength();
}

int CString::Insert(int index, LPCWSTR text) {
  // A copy, since the text may point into this string.
  const CString copy(text);
  InsertUnits(index, copy.Data(), static_cast<size_t>(copy.GetLength()));
  return GetLength();
}

// The text must not lie in this string: Reserve may give the old block back and the shift moves
// units about. Both Insert overloads therefore pass a local value or a copy.
void CString::InsertUnits(int index, const WCHAR* text, size_t count) {
  const int length = GetLength();
  index = std::clamp(index, 0, length);
  if (count == 0) return;
  if (count > static_cast<size_t>(INT_MAX - length)) AfxThrowMemoryException();
  const int n = static_cast<int>(count);
  Reserve(length + n, true);
  WCHAR* data = MutableData();
  // The tail moves first, to free the gap. Putting "XY" at index 1 of "abc" takes "bc" from 1 to
  // 3, then fills 1 and 2, giving "aXYbc". Source and target can overlap, hence memmove.
  std::memmove(data + index + n, data + index, static_cast<size_t>(length - index) * sizeof(WCHAR));
  std::memcpy(data + index, text, count * sizeof(WCHAR));
  SetLength(length + n);
}

// Orders by unit value, not by language rules, and reduces the result to -1, 0 or 1. Null compares
// as an empty text.
int CString::Compare(LPCWSTR text) const {
  const int r = Str().compare(View(text));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCWSTR text) const {
  const std::u16string_view self = Str();
  const std::u16string_view other = View(text);
  const size_t n = std::min(self.size(), other.size());
  for (size_t i = 0; i < n; ++i) {
    // Lowering also decides the order against signs between the two cases: 'A' becomes 0x61 and so
    // sorts behind '_' (0x5F), while Compare puts it before.
    const WCHAR a = QsToLower(self[i]);
    const WCHAR b = QsToLower(other[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (self.size() == other.size()) return 0;
  return self.size() < other.size() ? -1 : 1;
}

int CString::Find(WCHAR ch, int start) const {
  // A start equal to the length is refused here, as no unit stands there. The text search below
  // accepts it, so that an empty text is found at the end: Find(u"", 3) in "abc" is 3.
  if (start < 0 || start >= GetLength()) return -1;
  const size_t at = Str().find(ch, static_cast<size_t>(start));
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR text, int start) const {
  if (text == nullptr || start < 0 || start > GetLength()) return -1;
  const size_t at = Str().find(std::u16string_view(text), static_cast<size_t>(start));
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(WCHAR ch) const {
  const size_t at = Str().rfind(ch);
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCWSTR chars) const {
  std::u16string_view set = View(chars);
  // A null or empty set matches nothing.
  if (set.empty()) return -1;
  const size_t at = Str().find_first_of(set);
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(Data(), count);
}

CString CString::Right(int count) const {
  const int length = GetLength();
  count = std::clamp(count, 0, length);
  return CString(Data() + (length - count), count);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  const int length = GetLength();
  // first has to be clamped before count, because length - first is the upper bound for count and
  // must not be negative. For "abcdef", Mid(4, 10) becomes first 4 and count 2, which is "ef".
  first = std::clamp(first, 0, length);
  count = std::clamp(count, 0, length - first);
  return CString(Data() + first, count);
}

CString& CString::MakeLower() {
  WCHAR* data = MutableData();
  for (int i = 0, n = GetLength(); i < n; ++i) data[i] = QsToLower(data[i]);
  return *this;
}

CString& CString::MakeUpper() {
  WCHAR* data = MutableData();
  for (int i = 0, n = GetLength(); i < n; ++i) data[i] = QsToUpper(data[i]);
  return *this;
}

CString& CString::MakeReverse() {
  WCHAR* data = MutableData();
  std::reverse(data, data + GetLength());
  return *this;
}

int CString::Remove(WCHAR ch) {
  WCHAR* data = MutableData();
  const int before = GetLength();
  // std::remove closes the gaps in one pass and returns the new end; the length is cut afterwards.
  // Removing 'a' from "banana" leaves "bnn" and returns 3.
  const int after = static_cast<int>(std::remove(data, data + before, ch) - data);
  SetLength(after);
  return before - after;
}

int CString::Replace(WCHAR oldCh, WCHAR newCh) {
  int count = 0;
  WCHAR* data = MutableData();
  for (int i = 0, n = GetLength(); i < n; ++i) {
    if (data[i] == oldCh) {
      data[i] = newCh;
      ++count;
    }
  }
  return count;
}

int CString::Replace(LPCWSTR oldText, LPCWSTR newText) {
  std::u16string_view from = View(oldText);
  // An empty pattern would be found at every position without moving pos on, and the loop below
  // would not end.
  if (from.empty()) return 0;
  // Copies, since either text may point into this string.
  const std::u16string pattern(from);
  const std::u16string replacement(View(newText));
  // This view stays valid through the loop since the result is built in out; the string itself is
  // replaced only at the end.
  const std::u16string_view self = Str();
  CString out;
  int count = 0;
  size_t pos = 0;
  for (;;) {
    const size_t at = self.find(pattern, pos);
    if (at == std::u16string_view::npos) break;
    out.AppendUnits(self.data() + pos, at - pos);
    out.AppendUnits(replacement.data(), replacement.size());
    // The search goes on behind the match, so replacement text is not searched again and matches
    // do not overlap: "aa" to "b" in "aaa" matches once and gives "ba".
    pos = at + pattern.size();
    ++count;
  }
  // Without a match the string keeps its storage untouched.
  if (count == 0) return 0;
  out.AppendUnits(self.data() + pos, self.size() - pos);
  *this = std::move(out);
  return count;
}

namespace {

// Counts the units at the front that drop accepts, up to the whole length; KeptLength does the
// same from the end but returns what remains. Both only look, and the Trim methods then do the
// cutting.
template <typename Drop>
int LeadingCount(const WCHAR* data, int length, Drop drop) {
  int i = 0;
  while (i < length && drop(data[i])) ++i;
  return i;
}

template <typename Drop>
int KeptLength(const WCHAR* data, int length, Drop drop) {
  while (length > 0 && drop(data[length - 1])) --length;
  return length;
}

}  // namespace

CString& CString::TrimLeft() {
  Delete(0, LeadingCount(Data(), GetLength(), QsIsSpace));
  return *this;
}

CString& CString::TrimLeft(WCHAR ch) {
  Delete(0, LeadingCount(Data(), GetLength(), [ch](WCHAR c) { return c == ch; }));
  return *this;
}

CString& CString::TrimLeft(LPCWSTR chars) {
  // A null or empty set contains no unit, so nothing is trimmed.
  const std::u16string set(View(chars));
  Delete(0, LeadingCount(Data(), GetLength(), [&set](WCHAR c) { return InSet(set, c); }));
  return *this;
}

CString& CString::TrimRight() {
  // Cutting at the right needs no move of units, only a new length, while TrimLeft has to shift
  // the rest down through Delete.
  SetLength(KeptLength(Data(), GetLength(), QsIsSpace));
  return *this;
}

CString& CString::TrimRight(WCHAR ch) {
  SetLength(KeptLength(Data(), GetLength(), [ch](WCHAR c) { return c == ch; }));
  return *this;
}

CString& CString::TrimRight(LPCWSTR chars) {
  const std::u16string set(View(chars));
  SetLength(KeptLength(Data(), GetLength(), [&set](WCHAR c) { return InSet(set, c); }));
  return *this;
}

// Gives direct access to the units, with room for at least minLength. For "abc" and minLength 10
// the length becomes 10, with zeros from index 3 on; after the caller writes "hello",
// ReleaseBuffer with a negative argument cuts at the zero at index 5. The pointer is good only
// until the storage is replaced.
LPWSTR CString::GetBuffer(int minLength) {
  const int length = GetLength();
  if (minLength > length) {
    // The new room reads as zeros, and counts until ReleaseBuffer says otherwise.
    Reserve(minLength);
    std::fill(MutableData() + length, MutableData() + minLength, WCHAR(0));
    SetLength(minLength);
  }
  return MutableData();
}

LPWSTR CString::GetBufferSetLength(int length) {
  if (length < 0) AfxThrowInvalidArgException();
  const int old = GetLength();
  // Unlike GetBuffer, this sets the length exactly and so also shortens the text; Reserve does
  // nothing in that case.
  Reserve(length);
  if (length > old) std::fill(MutableData() + old, MutableData() + length, WCHAR(0));
  SetLength(length);
  return MutableData();
}

void CString::ReleaseBuffer(int newLength) {
  // A negative length means up to the first zero within the current length. If the caller filled
  // all of it, no zero is found and the length stays.
  if (newLength < 0) {
    const std::u16string_view self = Str();
    const size_t zero = self.find(u'\0');
    if (zero != std::u16string_view::npos) SetLength(static_cast<int>(zero));
    return;
  }
  // A length beyond the current one is ignored, since those units were never set through
  // GetBuffer.
  if (newLength <= GetLength()) SetLength(newLength);
}

CString CString::FromUtf8(std::string_view utf8) { return CString(std::u16string_view(qs::text::Utf16FromUtf8(utf8))); }

std::string CString::ToUtf8() const { return qs::text::Utf8FromUtf16(Str()); }

// Each of these operators copies the left operand into r and appends the right one, so the
// operands stay unchanged and the rules of += hold, such as null adding nothing.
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

// Lengths count as well as units, so a string with a zero inside, such as 'a', 0, 'b', does not
// equal u"a".
bool operator==(const CString& a, const CString& b) { return a.Str() == b.Str(); }
// Null equals an empty string, through View.
bool operator==(const CString& a, LPCWSTR b) { return std::u16string_view(a.Str()) == View(b); }
// The narrow text is widened first, so bytes from 0x80 up are compared as their Windows-1252
// characters.
bool operator==(const CString& a, const char* b) { return a.Str() == FromNarrow(b); }
// The same order by unit value as Compare, so upper-case 'Z' comes before lower-case 'a'.
bool operator<(const CString& a, const CString& b) { return a.Str() < b.Str(); }
