/*
 * Checks the run-time style text functions from crt.h: number parsing, path splitting, bounded
 * copying, length, case mapping and white space. Tables of inputs are looped over, with the
 * failing row streamed into the message. Results are mostly compared as CString values, so the
 * tests lean on CString's construction and equality too. Where a write could go too far, '#' units
 * are put into the buffer first and looked at after the call.
 */
#include <platform/core/crt.h>

#include <platform/core/cstring.h>

#include "platform/testing/test_support.h"

namespace {

TEST(Crt, WtoiTable) {
  struct Case {
    LPCWSTR text;
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so its
    // negation would not be an int constant either.
    int value;
  } cases[] = {
      {u"42", 42},          {u"  -17px", -17},  {u"\t\n+8", 8},     {u"", 0},
      {u"abc", 0},          {u"-", 0},          {u"12 34", 12},     {u"007", 7},
      {u"2147483647", 2147483647}, {u"-2147483648", -2147483647 - 1},
      // Out of range clamps to the nearest end, as the run-time function documents.
      {u"2147483648", 2147483647}, {u"4294967297", 2147483647}, {u"99999999999", 2147483647},
      {u"-2147483649", -2147483647 - 1}, {u"-99999999999999999999999999", -2147483647 - 1},
      {u"00000000000000000000012", 12},
      {u"- 5", 0},        {u"\u00A05", 5},    {nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(_wtoi(c.text), c.value) << (c.text ? CString(c.text).ToUtf8() : "null");
}

// The folder part keeps its last separator and the extension keeps its dot, so joining the four
// parts gives the path back. Only the last dot of the name counts: photo.large.jpg splits into
// photo.large and .jpg.
TEST(Crt, WsplitpathTable) {
  struct Case {
    LPCWSTR path;
    LPCWSTR drive, dir, fname, ext;
  } cases[] = {
      {u"C:\\site\\images\\photo.large.jpg", u"C:", u"\\site\\images\\", u"photo.large", u".jpg"},
      {u"\\tmp\\site\\pic.png", u"", u"\\tmp\\site\\", u"pic", u".png"},
      {u"/tmp/mixed\\name", u"", u"/tmp/mixed\\", u"name", u""},
      {u"photo.JPG", u"", u"", u"photo", u".JPG"},
      {u"folder.d\\file", u"", u"folder.d\\", u"file", u""},  // a dot in the folder is no extension
      {u".htaccess", u"", u"", u"", u".htaccess"},
      {u"name.", u"", u"", u"name", u"."},
      {u"C:", u"C:", u"", u"", u""},
      {u"x:y", u"x:", u"", u"y", u""},
      {u"ab:c", u"", u"", u"ab:c", u""},  // ':' counts only as the second unit
      {u"", u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _wsplitpath(c.path, drive, dir, fname, ext);
    const std::string what = CString(c.path).ToUtf8();
    EXPECT_EQ(CString(drive), CString(c.drive)) << what;
    EXPECT_EQ(CString(dir), CString(c.dir)) << what;
    EXPECT_EQ(CString(fname), CString(c.fname)) << what;
    EXPECT_EQ(CString(ext), CString(c.ext)) << what;
  }
}

TEST(Crt, WsplitpathNullOutputsAndLongParts) {
  WCHAR ext[_MAX_EXT];
  _wsplitpath(u"C:\\a\\b.txt", nullptr, nullptr, nullptr, ext);
  EXPECT_EQ(CString(ext), CString(u".txt"));

  // Each part is cut to its buffer size, zero-terminated.
  const CString longName = CString(u"\\") + CString(u'n', 400) + CString(u".") + CString(u'e', 400);
  // One unit more than the function may fill; the '#' stored there must survive in fname and
  // longExt.
  WCHAR dir[_MAX_DIR + 1], fname[_MAX_FNAME + 1];
  WCHAR longExt[_MAX_EXT + 1];
  dir[_MAX_DIR] = fname[_MAX_FNAME] = longExt[_MAX_EXT] = u'#';
  _wsplitpath(longName, nullptr, dir, fname, longExt);
  EXPECT_EQ(CString(dir), CString(u"\\"));
  EXPECT_EQ(CString(fname), CString(u'n', _MAX_FNAME - 1));
  // The dot and the closing zero take two of the _MAX_EXT units, which leaves _MAX_EXT - 2 for the
  // letters.
  EXPECT_EQ(CString(longExt), CString(u".") + CString(u'e', _MAX_EXT - 2));
  EXPECT_EQ(fname[_MAX_FNAME], u'#');
  EXPECT_EQ(longExt[_MAX_EXT], u'#');
}

TEST(Crt, LstrcpynCopiesAtMostMaxMinusOne) {
  // max counts the closing zero: 9 just holds the eight units of the text, while 4 leaves room for
  // three.
  struct Case {
    int max;
    LPCWSTR expected;  // null: nothing written
  } cases[] = {{10, u"Lumireel"}, {9, u"Lumireel"}, {4, u"Lum"}, {1, u""}, {0, nullptr}, {-3, nullptr}};
  for (const Case& c : cases) {
    WCHAR buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(lstrcpynW(buffer, u"Lumireel", c.max), buffer);
    if (c.expected) {
      EXPECT_EQ(CString(buffer), CString(c.expected)) << c.max;
    } else {
      // With a max of zero or less not even a closing zero is stored, though the buffer is still
      // returned.
      EXPECT_EQ(buffer[0], u'#') << c.max;
    }
  }
}

TEST(Crt, LengthsCaseAndSpace) {
  EXPECT_EQ(lstrlenW(u"abc"), 3);
  EXPECT_EQ(lstrlenW(nullptr), 0);
  EXPECT_EQ(lstrcmpiW(u"Arial", u"ARIAL"), 0);
  EXPECT_LT(lstrcmpiW(u"abc", u"ABD"), 0);
  EXPECT_GT(lstrcmpiW(u"abcd", u"ABC"), 0);
  struct Case {
    WCHAR upper, lower;
  } pairs[] = {{u'A', u'a'}, {u'Z', u'z'}, {0xC0, 0xE0}, {0xDE, 0xFE}, {0x0178, 0xFF}, {0x0100, 0x0101},
               {0x0139, 0x013A}, {0x0391, 0x03B1}, {0x03A9, 0x03C9}, {0x0386, 0x03AC}, {0x0410, 0x0430},
               {0x042F, 0x044F}, {0x0401, 0x0451}};
  // The distance between the cases varies, so no single offset would pass: 0x20 for 0xC0, 1 for
  // 0x0100, 0x50 for 0x0401, and 0x0178 has its lower case below it at 0xFF.
  for (const Case& c : pairs) {
    EXPECT_EQ(QsToLower(c.upper), c.lower) << std::hex << int(c.upper);
    EXPECT_EQ(QsToUpper(c.lower), c.upper) << std::hex << int(c.lower);
  }
  // 0xD7 and 0xF7 lie 0x20 apart amid the accented letters, but they are the multiplication and
  // division signs and must not be mapped to each other.
  for (WCHAR same : {u'1', u'-', static_cast<WCHAR>(0xD7), static_cast<WCHAR>(0xF7), static_cast<WCHAR>(0x4E00)}) {
    EXPECT_EQ(QsToLower(same), same);
    EXPECT_EQ(QsToUpper(same), same);
  }
  for (WCHAR space : {u' ', u'\t', u'\n', u'\r', u'\v', u'\f', static_cast<WCHAR>(0xA0), static_cast<WCHAR>(0x3000)})
    EXPECT_TRUE(QsIsSpace(space)) << int(space);
  for (WCHAR other : {u'a', u'0', u'\0', static_cast<WCHAR>(0x200B)}) EXPECT_FALSE(QsIsSpace(other)) << int(other);
}

}  // namespace
