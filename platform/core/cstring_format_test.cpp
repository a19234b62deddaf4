/*
 * Checks CString::Format by tables of deferred calls: F packs a format and its arguments into a
 * closure, and the tests run each closure and compare the text or expect CInvalidArgException.
 * Separate tests cover what a table cannot show, namely the decimal point under a foreign locale
 * and the state of the string after a failed call. The locale test changes process-wide state and
 * restores it itself.
 */
#include <platform/core/cstring.h>

#include <clocale>
#include <cstdint>

#include "platform/testing/test_support.h"

using qs_test::CatchAs;

namespace {

// The call is stored and not run, so an exception appears inside the test loop, where it can be
// caught, and not while the table is built. The cases that must throw leave expected null, as it
// is never read.
struct FormatCase {
  const char* what;
  std::function<CString()> run;
  LPCWSTR expected;
};

// Captures by value, so a CString argument is copied into the closure, while string literals decay
// to pointers, which stay valid. The argument types reach Format unchanged, which matters because
// the type decides what is recorded.
template <typename... Args>
std::function<CString()> F(LPCWSTR format, Args... args) {
  return [=] {
    CString s;
    s.Format(format, args...);
    return s;
  };
}

// Several rows pin the cutting to width: 0x100000005 with %d keeps its low 32 bits and gives 5,
// and 65535 with %hd gives -1. The 16 digits expected for %p assume 64-bit pointers.
TEST(CStringFormat, Conversions) {
  const CString family(u"Arial");
  const FormatCase cases[] = {
      {"%d negative", F(u"%d", -42), u"-42"},
      {"%i", F(u"[%i]", 7), u"[7]"},
      {"%u of a negative int is its 32-bit pattern", F(u"%u", -1), u"4294967295"},
      {"%u", F(u"%u", 3000000000u), u"3000000000"},
      {"%02X of a colour byte", F(u"#%02X%02X%02X", 255, 8, 0xAB), u"#FF08AB"},
      {"%x", F(u"%x", 0xBEEF), u"beef"},
      {"%#x", F(u"%#x", 255), u"0xff"},
      {"%o", F(u"%o", 8), u"10"},
      {"width", F(u"[%5d]", 42), u"[   42]"},
      {"left", F(u"[%-5d]", 42), u"[42   ]"},
      {"zero pad keeps the sign first", F(u"%05d", -42), u"-0042"},
      {"plus", F(u"%+d", 5), u"+5"},
      {"blank", F(u"% d", 5), u" 5"},
      {"precision on integers", F(u"%.3d", 7), u"007"},
      {"* width", F(u"[%*d]", 4, 1), u"[   1]"},
      {"negative * width left-aligns", F(u"[%*d]", -4, 1), u"[1   ]"},
      {"* precision", F(u"%.*f", 2, 3.14159), u"3.14"},
      {"%.4f of a float", F(u"%.4f", 33.333332f), u"33.3333"},
      {"%f", F(u"%f", 1.5), u"1.500000"},
      {"%e", F(u"%e", 12345.678), u"1.234568e+04"},
      {"%E", F(u"%.2E", 0.000123), u"1.23E-04"},
      {"%g", F(u"%g|%g", 0.0001, 1e20), u"0.0001|1e+20"},
      {"%s wide text", F(u"font-family: %s;", u"Verdana"), u"font-family: Verdana;"},
      {"%s CString", F(u"%s!", family), u"Arial!"},
      {"%hs narrow text", F(u"%hs", "abc"), u"abc"},
      {"%S narrow text", F(u"%S", "x"), u"x"},
      {"%ls wide text", F(u"%ls", u"y"), u"y"},
      {"%s width and precision", F(u"[%-6.3s]", u"abcdef"), u"[abc   ]"},
      {"%s of null", F(u"%s", static_cast<LPCWSTR>(nullptr)), u"(null)"},
      {"%c", F(u"%c%c", u'o', 107), u"ok"},
      {"%%", F(u"100%%"), u"100%"},
      {"%I64d", F(u"%I64d", static_cast<long long>(-1) << 40), u"-1099511627776"},
      {"%lld", F(u"%lld", 9007199254740993LL), u"9007199254740993"},
      {"%d of a 64-bit value takes its low 32 bits", F(u"%d", 0x100000005LL), u"5"},
      {"%hd", F(u"%hd", 65535), u"-1"},
      {"%p", F(u"%p", reinterpret_cast<const void*>(std::uintptr_t{0xAB})), u"00000000000000AB"},
      {"no conversions", F(u"plain"), u"plain"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(c.run(), CString(c.expected)) << c.what;
}

TEST(CStringFormat, DecimalPointIsAlwaysDot) {
  // A host may run in a locale whose decimal point is a comma.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer refers to.
  const std::string saved = previous ? previous : "C";
  // The second locale is tried only if the first is not installed. With neither, the check still
  // runs but proves less, which the failure message tells.
  const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
  CString s;
  s.Format(u"%.2f", 1.25);
  // Restored before the check, so later tests run under the original locale whatever the outcome.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(s, CString(u"1.25")) << (switched ? "under a comma locale" : "no comma locale installed");
}

// The rows with '*' show that width arguments are counted and checked like values: "%*d" with a
// single argument uses it up as the width and finds none for the number.
TEST(CStringFormat, MismatchedOrMissingArgumentsThrow) {
  const FormatCase cases[] = {
      {"%s given an int", F(u"%s", 5), nullptr},
      {"%s given narrow text", F(u"%s", "abc"), nullptr},
      {"%hs given wide text", F(u"%hs", u"abc"), nullptr},
      {"%d given a double", F(u"%d", 1.5), nullptr},
      {"%f given an int", F(u"%f", 1), nullptr},
      {"%d given text", F(u"%d", u"1"), nullptr},
      {"%c given text", F(u"%c", u"a"), nullptr},
      {"too few arguments", F(u"%d and %d", 1), nullptr},
      {"* width without argument", F(u"%*d", 1), nullptr},
      {"* given a double", F(u"%*d", 1.0, 1), nullptr},
      {"%n", F(u"%n", 1), nullptr},
      {"unknown conversion", F(u"%k", 1), nullptr},
      {"format ends after %", F(u"50%"), nullptr},
      {"width that overflows", F(u"%99999999999d", 1), nullptr},
  };
  for (const FormatCase& c : cases) EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { c.run(); })) << c.what;
}

// Format must not touch the string until the whole text is built. The last step depends on this
// too, since the argument is the very string being replaced.
TEST(CStringFormat, FailedFormatLeavesStringAndAppendFormatAppends) {
  CString s(u"keep");
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { s.Format(u"%s", 1); }));
  EXPECT_EQ(s, CString(u"keep"));
  s.AppendFormat(u"-%d", 2);
  EXPECT_EQ(s, CString(u"keep-2"));
  // The string may be its own argument.
  s.Format(u"[%s]", s);
  EXPECT_EQ(s, CString(u"[keep-2]"));
}

}  // namespace
