// Test vectors for CString in archives, written from the byte forms in
// docs/archive-format.md.
#include <platform/core/archive.h>

#include "platform/testing/test_support.h"

using qs_test::Bytes;
using qs_test::CatchAs;
using qs_test::LoadString;
using qs_test::Stored;

namespace {

CString Repeat(WCHAR ch, int n) { return CString(ch, n); }

// Low byte first, so 0x20AC gives AC 20. The expected units are built apart from the archive's own
// chunked writer, so a mistake there shows up as a difference.
std::vector<BYTE> Utf16le(const CString& s) {
  std::vector<BYTE> out;
  for (WCHAR u : s.Str()) {
    out.push_back(static_cast<BYTE>(u & 0xFF));
    out.push_back(static_cast<BYTE>(u >> 8));
  }
  return out;
}

std::vector<BYTE> Concat(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Only the prefix is spelled out; the units after it come from value through Utf16le, which keeps
// the cases of 65535 units short.
struct StoreCase {
  const char* what;
  CString value;
  std::vector<BYTE> prefix;  // marker and length escapes, by hand
};

// The lengths lie on both sides of each step to a longer escape. At 65534, which is 0xFFFE, a
// 16-bit length would read as the Unicode marker, so FF and FFFF come first and then FE FF 00 00
// as a 32-bit length.
TEST(ArchiveString, StoresUnicodeFormAndLoadsItBack) {
  // U+1D11E as its two surrogates; the final zero ends the string for CString. Lengths count
  // units, so this one character is stored with length 2.
  const WCHAR clef[] = {0xD834, 0xDD1E, 0};
  const StoreCase cases[] = {
      {"empty", CString(), Bytes({0xFF, 0xFE, 0xFF, 0x00})},
      {"1 unit", CString(u"A"), Bytes({0xFF, 0xFE, 0xFF, 0x01})},
      {"254 units: the last one-byte length", Repeat(u'x', 254), Bytes({0xFF, 0xFE, 0xFF, 0xFE})},
      {"255 units: FF and a 16-bit length", Repeat(u'y', 255), Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
      {"65533 units: the last 16-bit length", Repeat(u'z', 65533), Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
      {"65534 units: FFFF and a 32-bit length", Repeat(u'a', 65534),
       Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {"65535 units", Repeat(u'b', 65535), Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
      {"outside the BMP: a surrogate pair, length 2", CString(clef), Bytes({0xFF, 0xFE, 0xFF, 0x02})},
  };
  for (const StoreCase& c : cases) {
    const auto expected = Concat(c.prefix, Utf16le(c.value));
    const auto bytes = Stored([&](CArchive& ar) { ar << c.value; });
    // The bytes are compared as well as loaded back, because a round trip alone would pass if
    // storing and loading shared the same mistake.
    EXPECT_EQ(bytes, expected) << c.what;
    EXPECT_EQ(LoadString(bytes), c.value) << c.what;
  }
  EXPECT_EQ(Stored([](CArchive& ar) { ar << CString(u"Arial"); }),
            Bytes({0xFF, 0xFE, 0xFF, 0x05, 0x41, 0x00, 0x72, 0x00, 0x69, 0x00, 0x61, 0x00, 0x6C, 0x00}));
}

struct LoadCase {
  const char* what;
  std::vector<BYTE> bytes;
  CString expected;
};

// Storing a CString writes none of these forms, yet loading takes them, even an escape longer than
// the length needs: in the narrow 32-bit case it reads FF, then FFFF, then the DWORD 3, and three
// characters follow.
TEST(ArchiveString, LoadsNarrowAndUnusualUnicodeForms) {
  const LoadCase cases[] = {
      {"narrow, one-byte length", Bytes({0x05, 'A', 'r', 'i', 'a', 'l'}), CString(u"Arial")},
      {"narrow empty", Bytes({0x00}), CString()},
      {"narrow 0x80 is the euro sign", Bytes({0x02, 0x80, 'x'}), CString(u"\u20ACx")},
      {"narrow 0x92 and 0x9F", Bytes({0x02, 0x92, 0x9F}), CString(u"\u2019\u0178")},
      {"narrow undefined bytes keep their value", Bytes({0x05, 0x81, 0x8D, 0x8F, 0x90, 0x9D}),
       CString(u"\u0081\u008D\u008F\u0090\u009D")},
      {"narrow Latin-1 range", Bytes({0x02, 0xE9, 0xFF}), CString(u"\u00E9\u00FF")},
      {"narrow, 32-bit escape", Bytes({0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c'}), CString(u"abc")},
      {"narrow, 64-bit escape",
       Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0, 'h', 'i'}), CString(u"hi")},
      {"Unicode, a 16-bit length where one byte would do",
       Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00, 'o', 0, 'k', 0}), CString(u"ok")},
      {"Unicode, 32-bit escape", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0xAC, 0x20}),
       CString(u"\u20AC")},
      {"Unicode, 64-bit escape",
       Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 'z', 0}),
       CString(u"z")},
  };
  for (const LoadCase& c : cases) EXPECT_EQ(LoadString(c.bytes), c.expected) << c.what;

  // Narrow, 16-bit escape: 256 bytes.
  auto narrow256 = Bytes({0xFF, 0x00, 0x01});
  // The length bytes 00 01 are 0x0100, and a narrow character takes one byte.
  narrow256.insert(narrow256.end(), 256, 'n');
  EXPECT_EQ(LoadString(narrow256), Repeat(u'n', 256));
}

TEST(ArchiveString, NarrowStoreIsReadBack) {
  const auto bytes = Stored([](CArchive& ar) { ar.WriteNarrowString(std::string(300, 'q')); });
  // 300 is 0x012C, low byte first after the FF escape. With no Unicode marker in front, the loader
  // takes one byte per character.
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 3), Bytes({0xFF, 0x2C, 0x01}));
  EXPECT_EQ(LoadString(bytes), Repeat(u'q', 300));
}

TEST(ArchiveString, CutAtEveryOffsetThrowsEndOfFile) {
  for (const CString& value : {CString(u"Arial"), Repeat(u'w', 300)}) {
    const auto bytes = Stored([&](CArchive& ar) { ar << value; });
    // 300 units make 606 bytes: three of marker, three of length, 600 of units. A cut within the
    // first six fails while the length is read, a later one when the length is compared with the
    // bytes left.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
      auto e = CatchAs<CArchiveException>([&] { LoadString(part); });
      ASSERT_TRUE(e) << "cut at " << cut << " of " << bytes.size();
      EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
      EXPECT_TRUE(e->m_strFileName.IsEmpty());
    }
  }
}

// The bytes left are checked before the INT_MAX limit. In the first case two bytes remain, room
// for one unit, so 2^32 units give endOfFile; with the checks the other way round it would be the
// memory exception.
TEST(ArchiveString, HugeLengthInShortStreamThrowsWithoutReserving) {
  const LoadCase cases[] = {
      // 2^32 units announced in a 20-byte stream.
      {"Unicode 64-bit length 2^32",
       Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
              0x00, 'a', 0}),
       CString()},
      {"Unicode 32-bit length", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'a', 0}), CString()},
      {"narrow 64-bit length of all ones",
       Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}),
       CString()},
      // Each unit needs two bytes: three bytes cannot hold two units.
      {"Unicode length one unit too many", Bytes({0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}), CString()},
  };
  for (const LoadCase& c : cases) {
    auto e = CatchAs<CArchiveException>([&] { LoadString(c.bytes); });
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile) << c.what;
  }
}

TEST(ArchiveString, ReadStringLengthReportsForm) {
  struct Case {
    std::vector<BYTE> bytes;
    ULONGLONG length;
    BOOL unicode;
  } cases[] = {
      {Bytes({0x07}), 7, FALSE},
      {Bytes({0xFF, 0xFE, 0xFF, 0x07}), 7, TRUE},
      {Bytes({0xFF, 0x34, 0x12}), 0x1234, FALSE},
      {Bytes({0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}), 0x12345678, FALSE},
  };
  for (const Case& c : cases) {
    qs_test::Load(c.bytes, [&](CArchive& ar) {
      // Neither TRUE nor FALSE, so the comparison below fails if the reader leaves the flag unset.
      BOOL unicode = 2;
      EXPECT_EQ(AfxReadStringLength(ar, unicode), c.length);
      EXPECT_EQ(unicode, c.unicode);
    });
  }
}

}  // namespace
