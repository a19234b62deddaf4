// CString::Format: printf-style formatting over arguments recorded with their
// types. Each conversion checks the kind of its argument, so a mismatch or a
// missing argument throws CInvalidArgException instead of reading garbage.
// Numbers are laid out by the C library in the "C" locale: the decimal point
// is always ".", whatever locale the host runs in.
#include <platform/core/cstring.h>

#include <platform/core/exceptions.h>

#include <locale.h>

#include <climits>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/core/codepage.h"

namespace {

using Arg = CString::FormatArgument;
using Kind = Arg::Kind;

// Wide is set only by the w modifier. Integer conversions treat it like Long, as 32 bits, through
// the default of BitsOf; it matters for %C and %S, where it selects wide text just as l does.
enum class Size { Default, Char, Short, Long, LongLong, Wide };

// A width or precision of -1 means "not given", which differs from 0: "%.0f" prints no decimals,
// while "%f" keeps the C library's default. NarrowPattern relies on this and writes only values of
// 0 and above.
struct Conversion {
  bool minus = false, plus = false, space = false, zero = false, hash = false;
  int width = -1;
  int precision = -1;
  Size size = Size::Default;
};

// Hands out the arguments strictly in order, each one once. A '*' therefore takes its argument
// before the value it applies to, as in Format("%*d", 4, 1). Arguments left over at the end are
// ignored. The array is borrowed and must outlive the reader.
class ArgReader {
 public:
  ArgReader(const Arg* args, size_t count) : m_args(args), m_count(count) {}
  const Arg& Next() {
    if (m_next >= m_count) AfxThrowInvalidArgException();  // too few arguments
    return m_args[m_next++];
  }

 private:
  const Arg* m_args;
  size_t m_count;
  size_t m_next = 0;
};

bool IsInteger(const Arg& a) { return a.kind == Kind::Signed || a.kind == Kind::Unsigned; }

// A signed value is widened with its sign, so -1 becomes 64 one bits. Callers may then cut it to a
// narrower width and still get the right bit pattern.
unsigned long long Bits(const Arg& a) {
  if (!IsInteger(a)) AfxThrowInvalidArgException();
  return a.kind == Kind::Signed ? static_cast<unsigned long long>(a.i) : a.u;
}

// Reads the argument of a '*' width or precision. Only the low 32 bits count, reinterpreted as
// signed, so a negative value survives and FormatV can give it its meaning.
int IntArg(ArgReader& args) {
  const unsigned long long bits = Bits(args.Next());
  return static_cast<int>(static_cast<unsigned int>(bits));
}

// Integer width of a conversion: int and long are 32-bit, as on the system
// the module was written for.
int BitsOf(Size size) {
  switch (size) {
    case Size::Char: return 8;
    case Size::Short: return 16;
    case Size::LongLong: return 64;
    default: return 32;
  }
}

// Created on first use and kept for the life of the process. If newlocale fails the result is
// zero, and PrintNumber then leaves the thread's locale as it is.
locale_t ClassicLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// T must match the pattern: long long or unsigned long long with "ll", double with no length.
// uselocale switches the calling thread only, so the previous locale has to be put back on every
// way out, including the throwing ones. Most numbers fit the stack buffer; snprintf returns the
// length it needed even when it cut the text, which sizes the second attempt.
template <typename T>
std::string PrintNumber(const std::string& pattern, T value) {
  const locale_t c = ClassicLocale();
  const locale_t previous = c != static_cast<locale_t>(0) ? uselocale(c) : static_cast<locale_t>(0);
  std::string out;
  char small[128];
  int n = std::snprintf(small, sizeof small, pattern.c_str(), value);
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    out.assign(small, static_cast<size_t>(n));
  } else if (n >= 0) {
    try {
      // One unit more than the text, because snprintf also writes a terminating zero. For "%200d"
      // n is 200, the buffer gets 201 bytes, and the resize after printing drops the zero again.
      out.resize(static_cast<size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
      if (previous != static_cast<locale_t>(0)) uselocale(previous);
      AfxThrowMemoryException();
    }
    n = std::snprintf(out.data(), out.size(), pattern.c_str(), value);
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  }
  // Restoring comes before the check of n, so that the throw below cannot leave the thread in the
  // "C" locale.
  if (previous != static_cast<locale_t>(0)) uselocale(previous);
  if (n < 0) AfxThrowInvalidArgException();
  return out;
}

// Rebuilds the conversion as a plain char pattern from the parsed fields. A '*' has already been
// replaced by its number, so the C library reads exactly one argument: "%*d" with -4 arrives here
// as minus and width 4 and becomes "%-4lld".
std::string NarrowPattern(const Conversion& s, const char* length, char conversion) {
  std::string pattern = "%";
  if (s.minus) pattern += '-';
  if (s.plus) pattern += '+';
  if (s.space) pattern += ' ';
  if (s.zero) pattern += '0';
  if (s.hash) pattern += '#';
  if (s.width >= 0) pattern += std::to_string(s.width);
  if (s.precision >= 0) pattern += '.' + std::to_string(s.precision);
  pattern += length;
  pattern += conversion;
  return pattern;
}

void AppendAscii(std::u16string& out, const std::string& text) {
  for (char c : text) out.push_back(static_cast<WCHAR>(static_cast<unsigned char>(c)));
}

// Text conversions pad to the width; the class library pads with zeros when
// the 0 flag is given without -.
void AppendPadded(std::u16string& out, std::u16string_view text, const Conversion& s) {
  const size_t width = s.width > 0 ? static_cast<size_t>(s.width) : 0;
  const size_t pad = width > text.size() ? width - text.size() : 0;
  // With both flags given, minus wins and the padding is blanks on the right; zeros there would
  // look like part of the text.
  if (!s.minus) out.append(pad, s.zero ? u'0' : u' ');
  out.append(text);
  if (s.minus) out.append(pad, u' ');
}

// Cuts the value to the width of the conversion first and always prints it as 64-bit. For %hd,
// 65535 is cut to 0xFFFF, read as a short and printed as -1; for %u, -1 is masked to 4294967295.
void FormatInteger(std::u16string& out, const Conversion& s, char conversion, const Arg& a) {
  const unsigned long long bits = Bits(a);
  const int width = BitsOf(s.size);
  if (conversion == 'd' || conversion == 'i') {
    long long v;
    switch (width) {
      case 8: v = static_cast<signed char>(static_cast<unsigned char>(bits)); break;
      case 16: v = static_cast<short>(static_cast<unsigned short>(bits)); break;
      case 32: v = static_cast<int>(static_cast<unsigned int>(bits)); break;
      default: v = static_cast<long long>(bits); break;
    }
    AppendAscii(out, PrintNumber(NarrowPattern(s, "ll", conversion), v));
  } else {
    unsigned long long v = bits;
    // The test is needed because shifting a 64-bit value by 64 is undefined; a 64-bit value needs
    // no mask anyway.
    if (width < 64) v &= (1ULL << width) - 1;
    AppendAscii(out, PrintNumber(NarrowPattern(s, "ll", conversion), v));
  }
}

// Length modifiers have no effect here: the argument is recorded as a double, and the pattern is
// built without a length.
void FormatFloat(std::u16string& out, const Conversion& s, char conversion, const Arg& a) {
  if (a.kind != Kind::Double) AfxThrowInvalidArgException();
  AppendAscii(out, PrintNumber(NarrowPattern(s, "", conversion), a.d));
}

// The argument is an integer, cut to 8 bits for a narrow character and to one UTF-16 unit for a
// wide one. The view has a length of 1, so a zero character is appended like any other.
void FormatChar(std::u16string& out, const Conversion& s, bool narrow, const Arg& a) {
  const unsigned long long bits = Bits(a);
  const WCHAR ch = narrow ? qs::Windows1252ToUnit(static_cast<BYTE>(bits)) : static_cast<WCHAR>(bits);
  AppendPadded(out, std::u16string_view(&ch, 1), s);
}

// The recorded kind must match the conversion even when the pointer is null. A null pointer prints
// as "(null)", and the precision cuts that too: "%.3s" gives "(nu".
void FormatText(std::u16string& out, const Conversion& s, bool narrow, const Arg& a) {
  if (a.kind != (narrow ? Kind::NarrowText : Kind::WideText)) AfxThrowInvalidArgException();
  const size_t limit = s.precision >= 0 ? static_cast<size_t>(s.precision) : std::u16string::npos;
  std::u16string text;
  if (a.p == nullptr) {
    text = u"(null)";
    if (text.size() > limit) text.resize(limit);
  } else if (narrow) {
    for (const char* p = static_cast<const char*>(a.p); *p != 0 && text.size() < limit; ++p)
      text.push_back(qs::Windows1252ToUnit(static_cast<BYTE>(*p)));
  } else {
    // Read no further than the precision allows: the text need not be terminated within it.
    const WCHAR* p = static_cast<const WCHAR*>(a.p);
    size_t n = 0;
    while (n < limit && p[n] != 0) ++n;
    text.assign(p, n);
  }
  AppendPadded(out, text, s);
}

// Text pointers are accepted as well, in which case the address is printed and not the text.
void FormatPointer(std::u16string& out, const Conversion& s, const Arg& a) {
  if (a.kind != Kind::Pointer && a.kind != Kind::WideText && a.kind != Kind::NarrowText)
    AfxThrowInvalidArgException();
  // Full width, upper case, as the class library prints pointers.
  char digits[2 * sizeof(void*) + 1];
  std::snprintf(digits, sizeof digits, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(a.p)));
  std::u16string text;
  AppendAscii(text, digits);
  Conversion plain = s;
  // The digits already carry their leading zeros, so a field wider than them is filled with blanks
  // whatever the flags say.
  plain.zero = false;
  AppendPadded(out, text, plain);
}

// Reads a decimal number; caps at INT_MAX so that a silly width cannot overflow.
int ParseNumber(LPCWSTR& p) {
  // p is left on the first character that is not a digit. Without any digit the result is 0, so
  // "%.f" means a precision of 0.
  long long v = 0;
  while (*p >= u'0' && *p <= u'9') {
    v = v * 10 + (*p - u'0');
    // Checked after each digit, so v is at most INT_MAX before the next multiplication and the
    // long long cannot overflow. A larger number throws.
    if (v > INT_MAX) AfxThrowInvalidArgException();
    ++p;
  }
  return static_cast<int>(v);
}

}  // namespace

// The result is built in a separate buffer and assigned only at the end. A throw while formatting
// thus leaves the string unchanged, and an argument may point into the string's own text.
void CString::FormatV(LPCWSTR format, const FormatArgument* args, size_t count) {
  if (format == nullptr) AfxThrowInvalidArgException();
  ArgReader reader(args, count);
  std::u16string out;
  try {
    // Each conversion leaves p on its last character, and the loop steps over it. If the format
    // ends inside a conversion, p stays on the terminating zero and the switch throws before the
    // step could go past it.
    for (LPCWSTR p = format; *p != 0; ++p) {
      if (*p != u'%') {
        out.push_back(*p);
        continue;
      }
      ++p;
      Conversion s;
      // Flags may come in any order and repeat. Leading zeros are consumed here, so in "%05d" the
      // 0 is a flag and the width is 5.
      for (;; ++p) {
        if (*p == u'-') s.minus = true;
        else if (*p == u'+') s.plus = true;
        else if (*p == u' ') s.space = true;
        else if (*p == u'0') s.zero = true;
        else if (*p == u'#') s.hash = true;
        else break;
      }
      if (*p == u'*') {
        ++p;
        int w = IntArg(reader);
        if (w < 0) {
          // -INT_MIN does not fit an int, so this one value is refused before the negation.
          if (w == INT_MIN) AfxThrowInvalidArgException();
          s.minus = true;
          w = -w;
        }
        s.width = w;
      } else if (*p >= u'0' && *p <= u'9') {
        s.width = ParseNumber(p);
      }
      if (*p == u'.') {
        ++p;
        if (*p == u'*') {
          ++p;
          const int prec = IntArg(reader);
          // A negative '*' precision counts as not given, unlike a negative width, which turns
          // into left alignment.
          s.precision = prec < 0 ? -1 : prec;
        } else {
          s.precision = ParseNumber(p);
        }
      }
      // Length modifiers.
      if (*p == u'h') {
        ++p;
        s.size = Size::Short;
        if (*p == u'h') {
          ++p;
          s.size = Size::Char;
        }
      } else if (*p == u'l') {
        ++p;
        s.size = Size::Long;
        if (*p == u'l') {
          ++p;
          s.size = Size::LongLong;
        }
      } else if (*p == u'I') {
        ++p;
        if (p[0] == u'6' && p[1] == u'4') {
          p += 2;
          s.size = Size::LongLong;
        } else if (p[0] == u'3' && p[1] == u'2') {
          p += 2;
          s.size = Size::Long;
        } else {
          s.size = Size::LongLong;  // pointer-sized
        }
      } else if (*p == u'L' || *p == u'z' || *p == u'j' || *p == u't') {
        ++p;
        s.size = Size::LongLong;
      } else if (*p == u'w') {
        ++p;
        s.size = Size::Wide;
      }

      const WCHAR conv = *p;
      switch (conv) {
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
          FormatInteger(out, s, static_cast<char>(conv), reader.Next());
          break;
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A':
          FormatFloat(out, s, static_cast<char>(conv), reader.Next());
          break;
        case u'c':
          FormatChar(out, s, s.size == Size::Short, reader.Next());
          break;
        case u'C':  // in wide formatting, %C is the narrow character
          FormatChar(out, s, s.size != Size::Long && s.size != Size::Wide, reader.Next());
          break;
        case u's':
          FormatText(out, s, s.size == Size::Short, reader.Next());
          break;
        case u'S':  // and %S the narrow text
          FormatText(out, s, s.size != Size::Long && s.size != Size::Wide, reader.Next());
          break;
        case u'p':
          FormatPointer(out, s, reader.Next());
          break;
        // No argument is consumed, and flags or width given before the second % have no effect.
        case u'%':
          out.push_back(u'%');
          break;
        default:
          // %n, an unknown conversion or a format cut short after '%'.
          AfxThrowInvalidArgException();
      }
    }
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  } catch (const std::length_error&) {
    AfxThrowMemoryException();
  }
  AssignUnits(out.data(), out.size());
}
