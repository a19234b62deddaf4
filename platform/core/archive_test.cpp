/*
 * Checks the bytes a CArchive writes for plain values and counts, that they load back unchanged,
 * and which exception comes when a stream is short or the archive runs the other way. The tests
 * without a file hand lambdas to Stored, which returns the bytes written, and to Load, which reads
 * given bytes. The ArchiveOnFile fixture supplies a temporary file instead, for what depends on a
 * real CFile: names in errors, buffering, and the file position after closing.
 */
#include <platform/core/archive.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/testing/test_support.h"

using qs_test::Bytes;
using qs_test::CatchAs;
using qs_test::Stored;

namespace {

// Each case stores through its own lambda, so the type of the literal picks the operator. The
// double -2.5 is -1.25 times 2, which is 0xC004000000000000 and so ends in 04 C0.
TEST(Archive, ValuesAreLittleEndian) {
  struct Case {
    const char* what;
    std::function<void(CArchive&)> store;
    std::vector<BYTE> expected;
  } cases[] = {
      {"DWORD", [](CArchive& ar) { ar << DWORD(100); }, Bytes({0x64, 0, 0, 0})},
      {"LONG -2", [](CArchive& ar) { ar << LONG(-2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
      {"int is a 32-bit LONG", [](CArchive& ar) { ar << 0x01020304; }, Bytes({4, 3, 2, 1})},
      {"WORD", [](CArchive& ar) { ar << WORD(0xABCD); }, Bytes({0xCD, 0xAB})},
      {"SHORT -1", [](CArchive& ar) { ar << SHORT(-1); }, Bytes({0xFF, 0xFF})},
      {"BYTE", [](CArchive& ar) { ar << BYTE(7); }, Bytes({7})},
      {"bool is one byte", [](CArchive& ar) { ar << true << false; }, Bytes({1, 0})},
      {"WCHAR", [](CArchive& ar) { ar << WCHAR(0x20AC); }, Bytes({0xAC, 0x20})},
      {"LONGLONG", [](CArchive& ar) { ar << LONGLONG(-2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"float 1.0", [](CArchive& ar) { ar << 1.0f; }, Bytes({0, 0, 0x80, 0x3F})},
      {"double -2.5", [](CArchive& ar) { ar << -2.5; }, Bytes({0, 0, 0, 0, 0, 0, 0x04, 0xC0})},
  };
  for (const auto& c : cases) EXPECT_EQ(Stored(c.store), c.expected) << c.what;
}

TEST(Archive, StoreThenLoadRoundTrip) {
  // 10000 bytes as UTF-16, so storing the text also takes several of operator<<'s 4096-byte
  // chunks: 2048, 2048 and 904 units.
  const CString longText(u'\u00E9', 5000);  // longer than the archive buffer
  const auto bytes = Stored([&](CArchive& ar) {
    ar << DWORD(100) << LONG(-7) << 0.1f << 1e300 << CString(u"Verdana") << longText << BYTE(9)
       << ULONGLONG(1ULL << 63);
  });
  qs_test::Load(bytes, [&](CArchive& ar) {
    DWORD version;
    LONG offset;
    float f;
    double d;
    CString font, text;
    BYTE b;
    ULONGLONG q;
    // The stream carries no types, so the values must be read in the order and widths they were
    // stored in.
    ar >> version >> offset >> f >> d >> font >> text >> b >> q;
    EXPECT_EQ(version, 100u);
    EXPECT_EQ(offset, -7);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(d, 1e300);
    EXPECT_EQ(font, CString(u"Verdana"));
    EXPECT_EQ(text, longText);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(q, 1ULL << 63);
    // Nothing left over: loading took exactly as many bytes as storing wrote.
    EXPECT_EQ(ar.BytesLeft(), 0u);
  });
}

// A count is a WORD, then a DWORD after FFFF, then 64 bits after FFFFFFFF. A value equal to an
// escape moves to the next width, so 0xFFFF becomes FF FF and then FF FF 00 00. Unlike in string
// lengths, 0xFFFE is an ordinary count here.
TEST(Archive, CountEscapes) {
  struct Case {
    DWORD_PTR count;
    std::vector<BYTE> bytes;
  } cases[] = {
      {0, Bytes({0x00, 0x00})},
      {0xFFFE, Bytes({0xFE, 0xFF})},
      {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
      {0x10000, Bytes({0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
      {0xFFFFFFFE, Bytes({0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF})},
      {0xFFFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})},
      {DWORD_PTR{1} << 40, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 1, 0, 0})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes) << c.count;
    qs_test::Load(c.bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
  }
}

// A DWORD needs four bytes, so streams of none, one and three all end before it is complete.
TEST(Archive, ShortValueThrowsEndOfFileWithoutName) {
  for (const auto& bytes : {Bytes({}), Bytes({1}), Bytes({1, 2, 3})}) {
    auto e = CatchAs<CArchiveException>([&] { qs_test::Load(bytes, [](CArchive& ar) { DWORD v; ar >> v; }); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    EXPECT_TRUE(e->m_strFileName.IsEmpty());
  }
}

class ArchiveOnFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkstemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/qs-archive-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    m_native = pattern;
    m_modulePath = CString::FromUtf8(m_native);
    // CFile is opened with the backslash form; m_native keeps the slashes for unlink.
    m_modulePath.Replace(u'/', u'\\');
  }
  void TearDown() override { unlink(m_native.c_str()); }
  std::string m_native;
  CString m_modulePath;  // "\tmp\qs-archive-..."
};

TEST_F(ArchiveOnFile, WrongDirectionThrowsWithFileName) {
  CFile file(m_modulePath, CFile::modeCreate | CFile::modeReadWrite);
  {
    CArchive ar(&file, CArchive::store);
    EXPECT_TRUE(ar.IsStoring());
    auto e = CatchAs<CArchiveException>([&] { DWORD v; ar >> v; });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
    EXPECT_EQ(e->m_strFileName, m_modulePath);
    // Loading a string starts by reading its length from the archive, so it meets the same
    // direction error.
    e = CatchAs<CArchiveException>([&] { CString s; ar >> s; });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
    ar << DWORD(5);
  }
  // Four bytes are the DWORD 5 alone: the failed reads added nothing and left the archive able to
  // store.
  EXPECT_EQ(file.GetLength(), 4u);  // the destructor flushed
  // Storing left the file at its end, and loading starts from the current position.
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  EXPECT_TRUE(ar.IsLoading());
  auto e = CatchAs<CArchiveException>([&] { ar << CString(u"x"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
  EXPECT_EQ(e->m_strFileName, m_modulePath);
  EXPECT_EQ(ar.GetFile(), &file);
  EXPECT_NE(e->GetErrorText().Find(u"loading"), -1);
}

TEST_F(ArchiveOnFile, BufferedUntilFlushAndAbortDiscards) {
  CFile file(m_modulePath, CFile::modeCreate | CFile::modeReadWrite);
  {
    CArchive ar(&file, CArchive::store);
    ar << DWORD(1) << DWORD(2);
    EXPECT_EQ(file.GetLength(), 0u);
    ar.Flush();
    EXPECT_EQ(file.GetLength(), 8u);
    ar << DWORD(3);
    // Drops the buffered 3 and lets go of the file, so the destructor adds nothing and the length
    // stays at the 8 flushed bytes.
    ar.Abort();
    EXPECT_EQ(ar.GetFile(), nullptr);
  }
  EXPECT_EQ(file.GetLength(), 8u);
}

TEST_F(ArchiveOnFile, LoadingCloseLeavesFileWhereArchiveStopped) {
  {
    CFile file(m_modulePath, CFile::modeCreate | CFile::modeWrite);
    // Declared after the file and so destroyed before it, which flushes the 12 bytes while the
    // file is still open.
    CArchive ar(&file, CArchive::store);
    ar << DWORD(7) << DWORD(8) << DWORD(9);
  }
  CFile file(m_modulePath, CFile::modeRead);
  DWORD v = 0;
  {
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.BytesLeft(), 12u);
    ar >> v;
    EXPECT_EQ(v, 7u);
    EXPECT_EQ(ar.BytesLeft(), 8u);  // four read ahead into the buffer, four in the file
    ar.Close();
  }
  // One DWORD was taken, so closing puts the file at 4 whatever was read ahead, and the next
  // direct read gives the 8.
  EXPECT_EQ(file.GetPosition(), 4u);
  EXPECT_EQ(file.Read(&v, 4), 4u);
  EXPECT_EQ(v, 8u);
}

TEST(Archive, ErrorTextsAreReadable) {
  EXPECT_EQ(CArchiveException(CArchiveException::endOfFile).GetErrorText(), CString(u"end of file reached in archive"));
  EXPECT_EQ(CArchiveException(CArchiveException::writeOnly, u"\\x\\doc.qsp").GetErrorText(),
            CString(u"tried to read from an archive opened for storing: \\x\\doc.qsp"));
  // Room for seven characters and the final zero: the text is cut to fit and the call still
  // succeeds.
  WCHAR buffer[8];
  EXPECT_TRUE(CArchiveException(CArchiveException::endOfFile).GetErrorMessage(buffer, 8));
  EXPECT_EQ(CString(buffer), CString(u"end of "));
}

}  // namespace
