/*
 * Pins the behaviour of CString and of the UTF-8 and UTF-16 helpers beside it. Simple edits run as
 * parameterised tables, in which a closure changes a string and the result is compared; searching,
 * extraction, comparison and conversion have tests of their own. The later tests concentrate on
 * storage: they walk lengths across the border between inline and heap text and feed strings parts
 * of themselves, where a wrong order of copying and freeing would show. No test depends on
 * another.
 */
#include <platform/core/cstring.h>
#include <platform/core/keys_and_text.h>

#include <algorithm>
#include <string>

#include "platform/testing/test_support.h"

using qs_test::CatchAs;

namespace {

// The closure receives the string to edit and may hold expectations of its own, such as the count
// returned by Replace; the final text is checked by the shared test body.
struct EditCase {
  const char* name;
  LPCWSTR input;
  std::function<void(CString&)> edit;
  LPCWSTR expected;
};

// Carries no state; it exists so that the three tables below can share one test body under
// separate names.
class CStringEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(CStringEdit, GivesExpectedText) {
  const EditCase& c = GetParam();
  CString s(c.input);
  c.edit(s);
  EXPECT_EQ(s, CString(c.expected)) << c.name;
}

// The character and set forms remove only what they are given, so trailing blanks protect a '|'
// before them. The set form takes its units in any order: from "12px;; " it removes the blank,
// both semicolons, x and p, and stops at 2. Test names are built from the index because the
// descriptions contain characters that are not allowed in them.
INSTANTIATE_TEST_SUITE_P(
    Trim, CStringEdit,
    ::testing::Values(
        EditCase{"TrimLeft() takes blanks, tabs and line ends", u" \t\r\n x y ", [](CString& s) { s.TrimLeft(); }, u"x y "},
        EditCase{"TrimRight() takes trailing white space only", u" x y \t\n", [](CString& s) { s.TrimRight(); }, u" x y"},
        EditCase{"Trim() of white space only is empty", u" \t ", [](CString& s) { s.Trim(); }, u""},
        EditCase{"TrimRight(ch) takes every trailing copy", u"a||b|||", [](CString& s) { s.TrimRight(u'|'); }, u"a||b"},
        EditCase{"TrimLeft(ch) takes every leading copy", u"00100", [](CString& s) { s.TrimLeft(u'0'); }, u"100"},
        EditCase{"TrimRight(ch) leaves other trailing white space", u"x| ", [](CString& s) { s.TrimRight(u'|'); }, u"x| "},
        EditCase{"TrimRight(set) takes any mix of the set", u"12px;; ", [](CString& s) { s.TrimRight(u" ;xp"); }, u"12"},
        EditCase{"TrimLeft(set) stops at the first other unit", u"--+x-", [](CString& s) { s.TrimLeft(u"+-"); }, u"x-"},
        EditCase{"TrimRight(empty set) changes nothing", u"ab ", [](CString& s) { s.TrimRight(u""); }, u"ab "}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The search goes on behind the replaced text: "aaaa" with "aa" matches at 0 and 2 and gives "aa",
// and replacing "a" by "aa" ends after one match. The row with GetString() passes a pattern lying
// in the buffer being edited, so it must remain readable until the work is done.
INSTANTIATE_TEST_SUITE_P(
    Replace, CStringEdit,
    ::testing::Values(
        EditCase{"every occurrence", u"a.b.c", [](CString& s) { EXPECT_EQ(s.Replace(u".", u"::"), 2); }, u"a::b::c"},
        EditCase{"matches do not overlap", u"aaaa", [](CString& s) { EXPECT_EQ(s.Replace(u"aa", u"a"), 2); }, u"aa"},
        EditCase{"replacement is not searched again", u"ab", [](CString& s) { EXPECT_EQ(s.Replace(u"a", u"aa"), 1); }, u"aab"},
        EditCase{"empty replacement removes", u"x, y, z", [](CString& s) { EXPECT_EQ(s.Replace(u", ", u""), 2); }, u"xyz"},
        EditCase{"empty pattern replaces nothing", u"abc", [](CString& s) { EXPECT_EQ(s.Replace(u"", u"-"), 0); }, u"abc"},
        EditCase{"pattern taken from the string itself", u"abab", [](CString& s) { EXPECT_EQ(s.Replace(s.GetString(), u"x"), 1); }, u"x"},
        EditCase{"character form", u"a\\b\\c", [](CString& s) { EXPECT_EQ(s.Replace(u'\\', u'/'), 2); }, u"a/b/c"},
        EditCase{"Remove counts what it removed", u"a b  c", [](CString& s) { EXPECT_EQ(s.Remove(u' '), 3); }, u"abc"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Delete and Insert return the new length, and indexes outside the text are clamped, not refused.
// A negative Delete index moves to 0 without shortening the count: Delete(-5, 1) still removes one
// unit. The case rows cover letters beyond ASCII, and × and ß, which must stay as they are.
INSTANTIATE_TEST_SUITE_P(
    DeleteInsert, CStringEdit,
    ::testing::Values(
        EditCase{"Delete inside", u"abcdef", [](CString& s) { EXPECT_EQ(s.Delete(1, 2), 4); }, u"adef"},
        EditCase{"Delete past the end stops at it", u"abc", [](CString& s) { EXPECT_EQ(s.Delete(1, 99), 1); }, u"a"},
        EditCase{"Delete at a negative index starts at 0", u"abc", [](CString& s) { s.Delete(-5, 1); }, u"bc"},
        EditCase{"Delete beyond the length does nothing", u"abc", [](CString& s) { s.Delete(3, 1); }, u"abc"},
        EditCase{"Insert beyond the length appends", u"ab", [](CString& s) { EXPECT_EQ(s.Insert(9, u"cd"), 4); }, u"abcd"},
        EditCase{"Insert at a negative index prepends", u"b", [](CString& s) { s.Insert(-1, u'a'); }, u"ab"},
        EditCase{"MakeLower of Latin-1, Greek and Cyrillic", u"ÀÉÖ ΑΒΓ ДЖ", [](CString& s) { s.MakeLower(); }, u"àéö αβγ дж"},
        EditCase{"MakeUpper leaves signs alone", u"a-z×ß", [](CString& s) { s.MakeUpper(); }, u"A-Z×ß"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The text has 5 units, with bars at 1 and 3. A start of 5 is the end of the text, 6 lies beyond
// it and -1 before it; each must give -1 and not be clamped or throw.
TEST(CStringFind, FromIndexAndAbsent) {
  const CString s(u"a|b|c");
  struct Case {
    int start;
    int ch;     // result of Find(u'|', start)
    int text;   // result of Find(u"|c", start)
  } cases[] = {
      {0, 1, 3}, {1, 1, 3}, {2, 3, 3}, {4, -1, -1}, {5, -1, -1}, {6, -1, -1}, {-1, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.Find(u'|', c.start), c.ch) << "start " << c.start;
    EXPECT_EQ(s.Find(u"|c", c.start), c.text) << "start " << c.start;
  }
  EXPECT_EQ(s.Find(u'x'), -1);
  EXPECT_EQ(s.ReverseFind(u'|'), 3);
  EXPECT_EQ(s.ReverseFind(u'x'), -1);
  // The earliest position in the text counts, not the order of the set: b at 2 is found before c
  // at 4, although c is named first.
  EXPECT_EQ(s.FindOneOf(u"cb"), 2);
  EXPECT_EQ(CString().Find(u'a'), -1);
}

// A negative start is moved to 0 and the count kept, so Mid(-2, 3) gives three units, "abc".
// Mid(2, 0x7FFFFFFF) guards against adding start and count in an int, which would overflow.
TEST(CStringExtract, MidLeftRightClamp) {
  const CString s(u"abcdef");
  struct Case {
    CString got;
    LPCWSTR expected;
  } cases[] = {
      {s.Mid(2), u"cdef"},       {s.Mid(-3), u"abcdef"}, {s.Mid(6), u""},     {s.Mid(99), u""},
      {s.Mid(1, 2), u"bc"},      {s.Mid(4, 99), u"ef"},  {s.Mid(-2, 3), u"abc"}, {s.Mid(2, -1), u""},
      {s.Mid(2, 0x7FFFFFFF), u"cdef"},
      {s.Left(2), u"ab"},        {s.Left(-1), u""},      {s.Left(99), u"abcdef"},
      {s.Right(2), u"ef"},       {s.Right(-1), u""},     {s.Right(99), u"abcdef"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, CString(cases[i].expected)) << "case " << i;
}

TEST(CStringAccess, GetAtOutsideThrowsInvalidArg) {
  const CString s(u"ab");
  EXPECT_EQ(s.GetAt(1), u'b');
  // Index 2 equals the length: the terminating zero is not an element that GetAt or SetAt may
  // reach.
  for (int index : {-1, 2, 1000}) {
    EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { (void)s.GetAt(index); })) << index;
    EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { CString t(s); t.SetAt(index, u'x'); })) << index;
  }
}

TEST(CStringCompare, ExactAndCaseless) {
  EXPECT_EQ(CString(u"abc").Compare(u"abc"), 0);
  EXPECT_LT(CString(u"ab").Compare(u"abc"), 0);
  EXPECT_GT(CString(u"b").Compare(u"abc"), 0);
  EXPECT_NE(CString(u"ABC").Compare(u"abc"), 0);
  EXPECT_EQ(CString(u"ÄBC").CompareNoCase(u"äbc"), 0);
  // An exact comparison would give the opposite order, as 'a' is 0x61 and 'B' is 0x42; both sides
  // must be folded before they are ordered, not only tested for equality.
  EXPECT_LT(CString(u"a").CompareNoCase(u"B"), 0);
  // A null pointer is accepted and sorts before the text.
  EXPECT_EQ(CString(u"x").Compare(nullptr), 1);
}

TEST(CStringConstruct, TextLengthsAndNarrow) {
  EXPECT_EQ(CString(static_cast<LPCWSTR>(nullptr)).GetLength(), 0);
  EXPECT_EQ(CString(u"abc", 2), CString(u"ab"));
  EXPECT_EQ(CString(u'-', 3), CString(u"---"));
  // Narrow text is Windows-1252: 0x80 is the euro sign.
  EXPECT_EQ(CString("A\x80\xE9"), CString(u"A\u20AC\u00E9"));
  CString s(u"x");
  s += "y";
  s += u'z';
  // Mixes a literal and a CString on the right-hand side, and assigns the result to the string
  // that is also the first operand.
  s = s + u"!" + CString(u"?");
  EXPECT_EQ(s, CString(u"xyz!?"));
  EXPECT_TRUE(CatchAs<CInvalidArgException>([] { CString bad(u"abc", -1); }));
}

TEST(CStringUtf8, SurrogatePairsAndInvalidInput) {
  // U+1D11E less 0x10000 is 0xD11E. Its upper ten bits, 0x34, are added to 0xD800 and its lower
  // ten, 0x11E, to 0xDC00, which gives the two units checked below.
  const CString clef = CString::FromUtf8("\xF0\x9D\x84\x9E");  // U+1D11E
  ASSERT_EQ(clef.GetLength(), 2);
  EXPECT_EQ(clef[0], 0xD834);
  EXPECT_EQ(clef[1], 0xDD1E);
  EXPECT_EQ(clef.ToUtf8(), "\xF0\x9D\x84\x9E");

  // Both ways, for CString and for the backends' plain strings alike.
  struct RoundTrip {
    std::string utf8;
    std::u16string utf16;
  } good[] = {
      {"", u""},
      {"abc", u"abc"},
      {"a\xC3\xA9z", u"a\u00E9z"},
      {"Grüße", u"Grüße"},
      {"日本", u"日本"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},  // a surrogate pair
  };
  // The conversions are checked in both directions against fixed values, so two errors that cancel
  // each other out in a round trip would still show.
  for (const RoundTrip& c : good) {
    EXPECT_EQ(qs::text::Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(qs::text::Utf8FromUtf16(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(CString::FromUtf8(c.utf8), CString(c.utf16.c_str())) << c.utf8;
  }

  // What is not UTF-8 is replaced, never dropped silently or read past: one
  // U+FFFD for each part that began a character and broke off.
  struct Case {
    const char* utf8;
    LPCWSTR expected;
  } cases[] = {
      {"\xFF", u"\uFFFD"},                 // never valid
      {"a\xFF" "b", u"a\uFFFDb"},
      {"a\xC3", u"a\uFFFD"},               // cut short
      {"\xE6\x97x", u"\uFFFDx"},           // a lead and one trail without the second
      {"\xF0\x9F\x98", u"\uFFFD"},         // three of four
      {"\xC0\xAF", u"\uFFFD\uFFFD"},       // overlong: C0 leads nothing
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\x80z", u"\uFFFDz"},
  };
  // The second byte decides how much belongs together. E6 97 is a valid beginning, so it is
  // replaced as one; E0 cannot be followed by 80, so E0, 80 and AF count separately and give
  // three. ED A0 and F4 90 break off after the first byte in the same way.
  for (const Case& c : cases) {
    EXPECT_EQ(CString::FromUtf8(c.utf8), CString(c.expected)) << c.utf8;
    EXPECT_EQ(qs::text::Utf16FromUtf8(c.utf8), std::u16string(c.expected)) << c.utf8;
  }
  // A lone surrogate has no UTF-8 form.
  const WCHAR lone[] = {u'a', 0xD800, u'b', 0};
  // The literal is split because a hex escape takes every hex digit that follows, and b is one.
  EXPECT_EQ(CString(lone).ToUtf8(), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(qs::text::Utf8FromUtf16(u"\xD800x"), "\xEF\xBF\xBDx");
  // One character at a time, as a key types it.
  EXPECT_EQ(qs::text::Utf16FromCodePoint(U'\u00FC'), u"\u00FC");
  EXPECT_EQ(qs::text::Utf16FromCodePoint(U'\U0001F600'), u"\U0001F600");
  // A lone surrogate and the first value above U+10FFFF are not characters, so both become U+FFFD.
  EXPECT_EQ(qs::text::Utf16FromCodePoint(0xDC00), u"\uFFFD");
  EXPECT_EQ(qs::text::Utf16FromCodePoint(0x110000), u"\uFFFD");
}

TEST(CStringBuffer, ReleaseTakesLengthUpToZero) {
  CString s(u"abc");
  // GetBuffer keeps the present text and makes room for at least the units asked for, so the
  // fourth letter can be written behind the old three.
  LPWSTR p = s.GetBuffer(10);
  EXPECT_EQ(p[0], u'a');
  p[3] = u'd';
  p[4] = 0;
  // Without an argument the length is taken from the first zero, here at index 4. The caller must
  // therefore have written one; the call with 2 below sets the length directly.
  s.ReleaseBuffer();
  EXPECT_EQ(s, CString(u"abcd"));
  s.GetBuffer(0);
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, CString(u"ab"));
  EXPECT_EQ(CString(u"abc").GetBuffer()[3], 0);
}

}  // namespace

// Texts of up to fifteen units live in the object; every edit that crosses
// that border, or reads from the string it changes, must keep the text whole.
TEST(CStringStorage, EditsAcrossTheInlineBorderAndFromItself) {
  // Pins the object size, so a new member or a different inline capacity does not slip in
  // unnoticed.
  EXPECT_EQ(sizeof(CString), 32u);
  for (int length = 0; length <= 40; ++length) {
    const std::u16string expected(static_cast<size_t>(length), u'a');
    CString s;
    // Appending single units makes the string pass through every length, including the step from
    // 15 to 16 where the text leaves the object.
    for (int i = 0; i < length; ++i) s += u'a';
    EXPECT_EQ(s.Str(), expected) << length;
    EXPECT_EQ(s.GetString()[length], 0) << length;
    EXPECT_GE(s.GetAllocLength(), length);
    CString copy(s), moved(std::move(copy));
    EXPECT_EQ(moved.Str(), expected);
    EXPECT_TRUE(copy.IsEmpty());  // NOLINT: a moved-from string is empty
    // The target starts on the heap, so assigning short texts to it covers the change back as well
    // as heap to heap.
    CString assigned(u"something else, longer than inline");
    assigned = moved;
    EXPECT_EQ(assigned.Str(), expected);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Str(), expected);
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetString()[0], 0);
  }
  // Most edits here read from the string they change. Doubling 14 units needs 28, so the text
  // moves to the heap while its old place is still the source; the old units must be copied before
  // they are overwritten or released.
  const struct {
    const char* name;
    LPCWSTR input;
    std::function<void(CString&)> edit;
    LPCWSTR expected;
  } cases[] = {
      {"doubled onto the heap", u"abcdefghijklmn", [](CString& s) { s += s; }, u"abcdefghijklmnabcdefghijklmn"},
      {"doubled on the heap", u"abcdefghijklmnopq", [](CString& s) { s += s; }, u"abcdefghijklmnopqabcdefghijklmnopq"},
      {"appended from its own middle", u"abcdefghijklmno", [](CString& s) { s += s.GetString() + 10; },
       u"abcdefghijklmnoklmno"},
      {"assigned from its own tail", u"abcdefghijklmnopqrst", [](CString& s) { s = s.GetString() + 16; }, u"qrst"},
      {"inserted into itself", u"abcdefghijk", [](CString& s) { s.Insert(3, s.GetString()); },
       u"abcabcdefghijkdefghijk"},
      {"fifteen units and one more", u"123456789012345", [](CString& s) { s.Insert(15, u'6'); }, u"1234567890123456"},
      {"shrunk on the heap", u"abcdefghijklmnopqrst", [](CString& s) { s.Delete(2, 16); }, u"abst"},
      {"replaced past the border", u"a-a-a-a", [](CString& s) { s.Replace(u"a", u"bbbb"); }, u"bbbb-bbbb-bbbb-bbbb"},
      {"repeated character", u"", [](CString& s) { s = CString(u'x', 17); }, u"xxxxxxxxxxxxxxxxx"},
  };
  for (const auto& c : cases) {
    CString s(c.input);
    c.edit(s);
    EXPECT_EQ(s.Str(), std::u16string_view(c.expected)) << c.name;
  }
  CString zero(u"ab");
  zero.Insert(1, u'\0');  // a zero unit is a unit like any other
  // The length is given explicitly, since a view made from the pointer alone would end at the zero
  // after a.
  EXPECT_EQ(zero.Str(), std::u16string_view(u"a\0b", 3));
}

TEST(CString, SetStringCopiesCountedTextOfEveryShortAndLongLength) {
  const std::u16string source = u"abcdefghijklmnopqrstuvwxyz";
  for (int length = 0; length <= 20; ++length) {
    // The part begins at 3 and ends at 23 at the latest, inside the 26 letters. No zero follows
    // it, so only a copy that obeys the count gives the right text.
    const std::u16string_view expected(source.data() + 3, static_cast<size_t>(length));
    CString fromEmpty;
    fromEmpty.SetString(source.data() + 3, length);
    EXPECT_EQ(fromEmpty.Str(), expected) << length;
    EXPECT_EQ(fromEmpty.GetString()[length], u'\0') << length;
    CString fromLong(u"a text longer than fits inside the string");
    fromLong.SetString(source.data() + 3, length);
    EXPECT_EQ(fromLong.Str(), expected) << length;
    // A part of the string's own text, short or long.
    CString self(source.c_str());
    // Source and target overlap here, with the source three units further on.
    self.SetString(self.GetString() + 3, length);
    EXPECT_EQ(self.Str(), expected) << length;
    CString shortSelf(u"0123456789abcde");
    // The string holds exactly 15 units, the most that fit inside the object. At 12 units the part
    // starts at 3 and is copied to 0, so the ranges overlap; a copy that assumes separate ranges
    // could spoil it.
    const int part = std::min(length, 12);
    shortSelf.SetString(shortSelf.GetString() + 15 - part, part);
    EXPECT_EQ(shortSelf.Str(), std::u16string_view(u"0123456789abcde").substr(static_cast<size_t>(15 - part))) << length;
  }
  CString s(u"kept");
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { s.SetString(nullptr, 2); }));
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { s.SetString(u"x", -1); }));
  // Both refused calls must leave the text alone, so the arguments have to be checked before
  // anything is changed.
  EXPECT_EQ(s, CString(u"kept"));
}

TEST(CString, LengthOfZeroTerminatedTextAtEveryAlignment) {
  // The zero is looked for a block at a time: texts start at every unit of
  // a 64-byte line and end anywhere in the blocks that follow.
  alignas(64) WCHAR buffer[256];
  // 32 starts of two bytes each cover the 64-byte line. The last zero written is at 31 + 149 =
  // 180, well inside the 256 units.
  for (int start = 0; start < 32; ++start) {
    for (int length = 0; length < 150; ++length) {
      // Refilled each time so that the zero of the previous round is gone and exactly one remains.
      // A zero in front of the start is not possible, so a result that is too short points to the
      // search itself.
      std::fill(std::begin(buffer), std::end(buffer), u'x');
      buffer[start + length] = 0;
      EXPECT_EQ(QsWideLength(buffer + start), length) << start << " " << length;
      EXPECT_EQ(CString(buffer + start).GetLength(), length) << start << " " << length;
    }
  }
}
