/*
 * These tests pin the slideshow record's byte format and what loading does to an object that
 * already holds values. Objects go through Serialize into a byte vector and back by way of Store
 * and Load, and the result is compared with hand-built bytes, with a second store or with single
 * fields. Loading writes straight into the object in stream order, so the tests also fix what a
 * partly read stream, a foreign version number or an existing breakpoint entry leaves behind.
 */
#include "extension/extension.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Serialize handles both directions and is not const, so even storing takes the object by
// non-const reference.
std::vector<BYTE> Store(CQuillsiteExtension& x) {
  return qs_test::Stored([&](CArchive& ar) { x.Serialize(ar); });
}

void Load(CQuillsiteExtension& x, const std::vector<BYTE>& bytes) {
  qs_test::Load(bytes, [&](CArchive& ar) { x.Serialize(ar); });
}

// Builds expected bytes from the record's documented layout.
struct Bytes {
  std::vector<BYTE> b;
  // Least significant byte first: 3000 is 0xBB8 and becomes B8 0B 00 00. The builders return *this
  // so that a record can be written as one chain in field order.
  Bytes& u32(DWORD v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
    return *this;
  }
  Bytes& i32(LONG v) { return u32(static_cast<DWORD>(v)); }
  Bytes& count16(WORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
    return *this;
  }
  // The prefix FF FE FF marks UTF-16 text and is followed by a one-byte count of code units, so
  // this helper suits only short texts. "Arial" takes 4 + 5 * 2 = 14 bytes.
  Bytes& str(const char16_t* s) {
    std::u16string text(s);
    b.insert(b.end(), {0xFF, 0xFE, 0xFF, static_cast<BYTE>(text.size())});
    for (char16_t c : text) b.insert(b.end(), {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8)});
    return *this;
  }
};

TEST(Record, NewObjectStoresTheDocumentedBytes) {
  CQuillsiteExtension x;
  Bytes expected;
  // In order: version, ID, the two navigation offsets, navigation size, interval and spare value.
  expected.u32(100).i32(0).i32(5).i32(40).i32(32).i32(3000).i32(800);
  expected.count16(0);
  expected.u32(0xFFFFFF).u32(0).i32(1).str(u"Arial").i32(10).i32(1).i32(10).u32(0xFFFFFF).i32(8).i32(10).u32(
      0xFFFFFF);
  // A new object already holds one breakpoint entry, under the key -1, so the stored map is not
  // empty.
  expected.count16(1).str(u"-1").str(u"10|32|5|");
  EXPECT_EQ(Store(x), expected.b);
}

TEST(Record, StoreThenLoadGivesEqualValuesInEveryStoredField) {
  CQuillsiteExtension a;
  // Each scalar and the font differ from a new object's value. A field that loading skipped would
  // keep its default in the second object and break the byte comparison below.
  a.m_nID = -9;
  a.m_nNavOffsetX = 1, a.m_nNavOffsetY = 2, a.m_nNavSize = 3, a.m_nInterval = 0, a.m_nSpareValue = -800;
  a.m_arrImages.Add(u"\\home\\me\\b\u00e9ach.jpg|\\t.png|Beach \U0001F30A|Sand");
  a.m_arrImages.Add(u"https://example.invalid/x.webp|||");
  a.m_clrCaptionText = 0x123456, a.m_clrCaptionBack = 0xFF000000, a.m_bResponsiveCaption = 0;
  a.m_strFontFamily = u"Times New Roman";
  a.m_nCaptionFontSize = 17, a.m_nCaptionAlign = 7, a.m_nCaptionPadding = 4, a.m_clrNavigation = 0xABCDEF;
  a.m_nPaginationFontSize = 9, a.m_nPaginationPadding = 11, a.m_clrPagination = 0x010203;
  a.m_mapBreakpoints[u"768"] = u"8|40|2|";
  const std::vector<BYTE> bytes = Store(a);

  CQuillsiteExtension b;
  Load(b, bytes);
  EXPECT_EQ(Store(b), bytes);
  EXPECT_EQ(b.m_nID, -9);
  EXPECT_EQ(b.m_arrImages.GetSize(), 2);
  EXPECT_EQ(b.m_arrImages[0], a.m_arrImages[0]);
  EXPECT_EQ(b.m_strFontFamily, u"Times New Roman");
  EXPECT_EQ(b.m_clrCaptionBack, 0xFF000000u);
  EXPECT_EQ(b.m_nCaptionAlign, 7);
  // The entry -1 from construction plus the added 768.
  EXPECT_EQ(b.m_mapBreakpoints.GetCount(), 2);
}

TEST(Record, VersionIsReadButNotChecked) {
  CQuillsiteExtension source;
  source.m_nInterval = 1234;
  std::vector<BYTE> bytes = Store(source);
  for (BYTE version : {99, 101, 0}) {
    // The version is stored low byte first and 100 fits in one byte, so replacing byte 0 alone
    // makes the version 99, 101 or 0.
    bytes[0] = version;
    CQuillsiteExtension x;
    Load(x, bytes);
    EXPECT_EQ(x.m_nInterval, 1234) << int(version);
  }
}

TEST(Record, LoadingAddsStoredEntriesAndKeepsTheOthers) {
  CQuillsiteExtension source;
  // Without its own -1 entry, the source stores only 600, so a -1 found after loading must be the
  // target's.
  source.m_mapBreakpoints.RemoveAll();
  source.m_mapBreakpoints[u"600"] = u"9|20|3|";
  const std::vector<BYTE> bytes = Store(source);

  CQuillsiteExtension x;
  x.LoadBreakpointData(768, 0);
  Load(x, bytes);
  EXPECT_EQ(x.m_mapBreakpoints.GetCount(), 2);
  CString value;
  EXPECT_TRUE(x.m_mapBreakpoints.Lookup(u"-1", value));
  EXPECT_EQ(value, u"10|32|5|");
  EXPECT_TRUE(x.m_mapBreakpoints.Lookup(u"600", value));
  // Loading does not select another breakpoint.
  EXPECT_EQ(x.m_nBreakpoint, 768);
}

TEST(Record, ValuesOfTheBreakpointSelectedAtSavingComeBack) {
  CQuillsiteExtension source;
  source.LoadBreakpointData(768, 0);
  source.m_nNavSize = 44;
  const std::vector<BYTE> bytes = Store(source);
  CQuillsiteExtension x;
  Load(x, bytes);
  // The record holds the working values but not which breakpoint they belonged to: 44 returns
  // while the new object stays at -1.
  EXPECT_EQ(x.m_nNavSize, 44);
  EXPECT_EQ(x.m_nBreakpoint, -1);
}

TEST(Record, StreamCutInsideTheImageListThrowsEndOfFileAfterEarlierValuesLoaded) {
  CQuillsiteExtension source;
  source.m_nNavOffsetX = 11, source.m_nNavSize = 33;
  source.m_arrImages.Add(u"a.jpg|||");
  std::vector<BYTE> bytes = Store(source);
  // That is 28 + 2 + 5 = 35 bytes. The font comes after the images in the stream, so it must still
  // be Arial below.
  bytes.resize(7 * 4 + 2 + 5);  // the seven values, the count, part of the first record

  CQuillsiteExtension x;
  try {
    Load(x, bytes);
    FAIL() << "no exception";
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    e->Delete();
  }
  EXPECT_EQ(x.m_nNavOffsetX, 11);
  EXPECT_EQ(x.m_nNavSize, 33);
  EXPECT_EQ(x.m_strFontFamily, u"Arial");
}

TEST(Record, EveryTruncationThrowsEndOfFile) {
  CQuillsiteExtension source;
  source.m_arrImages.Add(u"\\a\\b.jpg|\\a\\t.jpg|B|D");
  source.m_mapBreakpoints[u"480"] = u"8|20|2|";
  const std::vector<BYTE> bytes = Store(source);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    // A new object for each cut, because a failed load leaves the values read before the end in
    // place.
    CQuillsiteExtension x;
    try {
      Load(x, part);
      ADD_FAILURE() << "no exception at " << cut;
    } catch (CArchiveException* e) {
      EXPECT_EQ(e->m_cause, CArchiveException::endOfFile) << cut;
      e->Delete();
    }
  }
}

TEST(Record, WrongDirectionThrowsReadOnlyOrWriteOnly) {
  CMemFile file;
  CQuillsiteExtension x;
  {
    // The inner block destroys the storing archive before a loading one is opened on the same
    // file.
    CArchive storing(&file, CArchive::store);
    LONG value = 0;
    try {
      storing >> value;
      FAIL() << "no exception";
    } catch (CArchiveException* e) {
      EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
      e->Delete();
    }
  }
  {
    CArchive loading(&file, CArchive::load);
    try {
      loading << LONG(1);
      FAIL() << "no exception";
    } catch (CArchiveException* e) {
      EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
      e->Delete();
    }
  }
}

}  // namespace
