// CString: a value-type UTF-16 string. Lengths and indexes are in UTF-16 code
// units. Conversions to and from UTF-8 exist only for the system boundary
// (file names, the terminal, files the host writes).
#pragma once

#include <platform/types.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QS_API CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(LPCWSTR text);                      // null reads as empty
  CString(LPCWSTR text, int length);
  CString(const char* ascii);                 // narrow text, one unit per byte
  CString(WCHAR ch, int repeat = 1);
  explicit CString(std::u16string_view text);
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCWSTR text);
  CString& operator=(const char* ascii);
  CString& operator=(WCHAR ch);

  CString& operator+=(const CString& other);
  CString& operator+=(LPCWSTR text);
  CString& operator+=(const char* ascii);
  CString& operator+=(WCHAR ch);

  // Always zero-terminated; valid until the string changes.
  operator LPCWSTR() const { return m_str.c_str(); }
  LPCWSTR GetString() const { return m_str.c_str(); }

  int GetLength() const { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  // REQUIRES: 0 <= index < GetLength(), else CInvalidArgException.
  WCHAR GetAt(int index) const;
  WCHAR operator[](int index) const { return GetAt(index); }
  void SetAt(int index, WCHAR ch);
  void Empty() { m_str.clear(); }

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
  void Preallocate(int length) { m_str.reserve(static_cast<size_t>(length < 0 ? 0 : length)); }
  int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }

  // System boundary.
  static CString FromUtf8(std::string_view utf8);
  std::string ToUtf8() const;
  const std::u16string& Str() const { return m_str; }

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
  void FormatV(LPCWSTR format, const FormatArgument* args, size_t count);
  std::u16string m_str;
};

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
