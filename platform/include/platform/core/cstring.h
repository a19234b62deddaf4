// CString: a value-type UTF-16 string. Lengths and indexes are in UTF-16 code
// units. Conversions to and from UTF-8 exist only for the system boundary
// (file names, the terminal, files the host writes).
//
// The object is 32 bytes. Texts of up to fifteen units live inside it, so
// names, short values and numbers never touch the heap; longer ones take one
// block holding exactly the units asked for (growth by appending doubles the
// room).
#pragma once

#include <platform/core/types.h>

#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QS_API CString {
 public:
  CString() noexcept { SetSmallEmpty(); }
  CString(const CString& other);
  CString(CString&& other) noexcept {
    std::memcpy(static_cast<void*>(this), &other, sizeof(CString));
    other.SetSmallEmpty();
  }
  CString(LPCWSTR text);                      // null reads as empty
  CString(LPCWSTR text, int length) {
    // Short texts are copied here, in the caller; the rest where the heap is.
    if (text != nullptr && length >= 0 && length <= kInline) {
      CopyShort(m_small.units, text, length);
      SetSmallLength(length);
    } else {
      SetSmallEmpty();
      Construct(text, length);
    }
  }
  CString(const char* ascii);                 // narrow text, one unit per byte
  CString(WCHAR ch, int repeat = 1);
  explicit CString(std::u16string_view text);
  ~CString() {
    if (IsHeap()) Release();
  }

  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept {
    if (this != &other) {
      if (IsHeap()) Release();
      std::memcpy(static_cast<void*>(this), &other, sizeof(CString));
      other.SetSmallEmpty();
    }
    return *this;
  }
  CString& operator=(LPCWSTR text);
  CString& operator=(const char* ascii);
  CString& operator=(WCHAR ch);
  // Replaces the text with `length` units of text (which may lie in this
  // string). REQUIRES: length >= 0, text not null when length > 0.
  void SetString(LPCWSTR text, int length) {
    // A short text into an inline string is copied here, in place.
    if (!IsHeap() && text != nullptr && length >= 0 && length <= kInline) {
      CopyShort(m_small.units, text, length);
      SetSmallLength(length);
    } else {
      SetLong(text, length);
    }
  }

  CString& operator+=(const CString& other);
  CString& operator+=(LPCWSTR text);
  CString& operator+=(const char* ascii);
  CString& operator+=(WCHAR ch);

  // Always zero-terminated; valid until the string changes.
  operator LPCWSTR() const { return Data(); }
  LPCWSTR GetString() const { return Data(); }

  int GetLength() const { return IsHeap() ? static_cast<int>(m_heap.length) : kInline - m_small.tail; }
  bool IsEmpty() const { return GetLength() == 0; }
  // REQUIRES: 0 <= index < GetLength(), else CInvalidArgException.
  WCHAR GetAt(int index) const;
  WCHAR operator[](int index) const { return GetAt(index); }
  void SetAt(int index, WCHAR ch);
  void Empty() { SetLength(0); }

  // Removes count units at index; returns the new length.
  int Delete(int index, int count = 1);
  // Inserts at index (clamped to the length); returns the new length.
  int Insert(int index, WCHAR ch);
  int Insert(int index, LPCWSTR text);

  // Exact, case-sensitive; <0, 0, >0 like wcscmp.
  int Compare(LPCWSTR text) const;
  int CompareNoCase(LPCWSTR text) const;

  // -1 when absent.
  int Find(WCHAR ch, int start = 0) const;
  int Find(LPCWSTR text, int start = 0) const;
  int ReverseFind(WCHAR ch) const;
  int FindOneOf(LPCWSTR chars) const;

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;

  CString& MakeLower();
  CString& MakeUpper();
  CString& MakeReverse();

  // Remove every copy of ch; returns how many were removed.
  int Remove(WCHAR ch);
  // Replace every occurrence; returns how many were replaced.
  int Replace(WCHAR oldCh, WCHAR newCh);
  int Replace(LPCWSTR oldText, LPCWSTR newText);

  // No argument: white space. A character: every copy of it at that end.
  // A text: every trailing (or leading) character found in that text.
  CString& TrimLeft();
  CString& TrimLeft(WCHAR ch);
  CString& TrimLeft(LPCWSTR chars);
  CString& TrimRight();
  CString& TrimRight(WCHAR ch);
  CString& TrimRight(LPCWSTR chars);
  CString& Trim() { TrimRight(); return TrimLeft(); }

  // printf-style formatting. Supports flags (-, +, blank, 0, #), width,
  // precision (also '*'), the length modifiers h, l, ll, I64 and the
  // conversions d i u x X o c s f F e E g G p %. %s takes wide text
  // (LPCWSTR or CString); %hs takes narrow text. Arguments are checked at run
  // time: a mismatch throws CInvalidArgException rather than misreading memory.
  template <typename... Args>
  void Format(LPCWSTR format, const Args&... args) {
    FormatArgument list[] = {FormatArgument(args)..., FormatArgument()};
    FormatV(format, list, sizeof...(Args));
  }
  template <typename... Args>
  void AppendFormat(LPCWSTR format, const Args&... args) {
    CString more;
    more.Format(format, args...);
    *this += more;
  }

  // Buffer access: GetBuffer reserves room for at least minLength units and
  // returns a writable, zero-terminated buffer; ReleaseBuffer(-1) takes the
  // length up to the first zero, ReleaseBuffer(n) sets it to n.
  LPWSTR GetBuffer(int minLength = 0);
  LPWSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void Preallocate(int length) { Reserve(length < 0 ? 0 : length); }
  int GetAllocLength() const { return IsHeap() ? static_cast<int>(m_heap.capacity & ~kHeapBit) : kInline; }

  // System boundary.
  static CString FromUtf8(std::string_view utf8);
  std::string ToUtf8() const;
  std::u16string_view Str() const { return std::u16string_view(Data(), static_cast<size_t>(GetLength())); }

  // One argument of Format, recorded with its type.
  struct QS_API FormatArgument {
    enum class Kind { None, Signed, Unsigned, Double, WideText, NarrowText, Pointer };
    Kind kind = Kind::None;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    const void* p = nullptr;
    FormatArgument() = default;
    FormatArgument(int v) : kind(Kind::Signed), i(v) {}
    FormatArgument(long v) : kind(Kind::Signed), i(v) {}
    FormatArgument(long long v) : kind(Kind::Signed), i(v) {}
    FormatArgument(short v) : kind(Kind::Signed), i(v) {}
    FormatArgument(signed char v) : kind(Kind::Signed), i(v) {}
    FormatArgument(char v) : kind(Kind::Signed), i(v) {}
    FormatArgument(unsigned v) : kind(Kind::Unsigned), u(v) {}
    FormatArgument(unsigned long v) : kind(Kind::Unsigned), u(v) {}
    FormatArgument(unsigned long long v) : kind(Kind::Unsigned), u(v) {}
    FormatArgument(unsigned short v) : kind(Kind::Unsigned), u(v) {}
    FormatArgument(unsigned char v) : kind(Kind::Unsigned), u(v) {}
    FormatArgument(char16_t v) : kind(Kind::Unsigned), u(v) {}
    FormatArgument(bool v) : kind(Kind::Signed), i(v) {}
    FormatArgument(double v) : kind(Kind::Double), d(v) {}
    FormatArgument(float v) : kind(Kind::Double), d(v) {}
    FormatArgument(LPCWSTR v) : kind(Kind::WideText), p(v) {}
    FormatArgument(LPWSTR v) : kind(Kind::WideText), p(v) {}
    FormatArgument(const CString& v) : kind(Kind::WideText), p(v.GetString()) {}
    FormatArgument(const char* v) : kind(Kind::NarrowText), p(v) {}
    FormatArgument(const void* v) : kind(Kind::Pointer), p(v) {}
  };

 private:
  // Inline: up to kInline units and a tail unit holding kInline - length, so
  // that a full inline text ends in the zero it needs. On the heap: the
  // block, its length, and its room with the top bit set, which puts a value
  // of 0x8000 or more where the inline tail would be.
  static constexpr int kInline = 15;
  static constexpr std::uint32_t kHeapBit = 0x80000000u;
  struct Small {
    WCHAR units[kInline];
    WCHAR tail;
  };
  struct Heap {
    WCHAR* data;
    std::uint32_t length;
    std::uint32_t unused[(sizeof(Small) - sizeof(WCHAR*) - 2 * sizeof(std::uint32_t)) / sizeof(std::uint32_t)];
    std::uint32_t capacity;  // | kHeapBit; its upper half lies where Small::tail does
  };
  union {
    Small m_small;
    Heap m_heap;
  };

  bool IsHeap() const { return (m_small.tail & 0x8000) != 0; }
  void SetSmallEmpty() {
    m_small.units[0] = 0;
    m_small.tail = kInline;
  }
  void SetSmallLength(int length) {
    if (length < kInline) m_small.units[length] = 0;
    m_small.tail = static_cast<WCHAR>(kInline - length);
  }
  void Construct(LPCWSTR text, int length);
  void SetLong(LPCWSTR text, int length);
  // Copies 0 to kInline units as a few whole words, each read before any is
  // written (so the two texts may overlap), without reading past the text.
  static void CopyShort(WCHAR* to, const WCHAR* from, int length) {
    const size_t n = static_cast<size_t>(length);
    if (n >= 8) {
      unsigned char head[16], tail[16];
      std::memcpy(head, from, 16);
      std::memcpy(tail, from + n - 8, 16);
      std::memcpy(to, head, 16);
      std::memcpy(to + n - 8, tail, 16);
    } else if (n >= 4) {
      std::uint64_t head, tail;
      std::memcpy(&head, from, 8);
      std::memcpy(&tail, from + n - 4, 8);
      std::memcpy(to, &head, 8);
      std::memcpy(to + n - 4, &tail, 8);
    } else if (n >= 2) {
      std::uint32_t head, tail;
      std::memcpy(&head, from, 4);
      std::memcpy(&tail, from + n - 2, 4);
      std::memcpy(to, &head, 4);
      std::memcpy(to + n - 2, &tail, 4);
    } else if (n == 1) {
      to[0] = from[0];
    }
  }
  const WCHAR* Data() const { return IsHeap() ? m_heap.data : m_small.units; }
  WCHAR* MutableData() { return IsHeap() ? m_heap.data : m_small.units; }
  // REQUIRES: 0 <= length <= GetAllocLength(). Writes the closing zero.
  void SetLength(int length) {
    if (IsHeap()) {
      m_heap.length = static_cast<std::uint32_t>(length);
      m_heap.data[length] = 0;
    } else {
      SetSmallLength(length);
    }
  }
  void Release();
  // Room for at least `length` units, keeping the text; more when `grow`,
  // so that repeated appending stays linear.
  void Reserve(int length, bool grow = false);
  void AssignUnits(const WCHAR* text, size_t length);
  void AppendUnits(const WCHAR* text, size_t length);
  // REQUIRES: text does not lie in this string.
  void InsertUnits(int index, const WCHAR* text, size_t count);
  void FormatV(LPCWSTR format, const FormatArgument* args, size_t count);
};

static_assert(sizeof(CString) == 32, "a CString is four words");

QS_API CString operator+(const CString& a, const CString& b);
QS_API CString operator+(const CString& a, LPCWSTR b);
QS_API CString operator+(LPCWSTR a, const CString& b);
QS_API CString operator+(const CString& a, WCHAR b);
QS_API CString operator+(WCHAR a, const CString& b);
QS_API CString operator+(const CString& a, const char* b);
QS_API CString operator+(const char* a, const CString& b);

QS_API bool operator==(const CString& a, const CString& b);
QS_API bool operator==(const CString& a, LPCWSTR b);
QS_API bool operator==(const CString& a, const char* b);
QS_API bool operator<(const CString& a, const CString& b);

// The field at index (from 0) of text split at sep. Returns FALSE, and an empty
// result, when the text has fewer fields; a field after the last separator is empty.
QS_API BOOL AfxExtractSubString(CString& result, LPCWSTR text, int index, WCHAR sep = u'\n');

// Length of a zero-terminated wide text (0 for null).
QS_API int QsWideLength(LPCWSTR text);
