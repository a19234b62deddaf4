/*
 * Exercises CFile against real files and CMemFile in memory. Tests on TempFolder get a fresh
 * native folder each and address it by module paths, so they cover path conversion as well.
 * Failures are looked for in both forms: a FALSE return with a filled CFileException, and a thrown
 * one.
 */
#include <platform/core/file.h>

#include <platform/core/fileops.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/testing/test_support.h"

using qs_test::CatchAs;

namespace {

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and is copied to
    // m_native only afterwards.
    char pattern[] = "/tmp/qs-file-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_native = pattern;
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + m_native + "'").c_str()), 0); }
  // The module's form of a path inside the folder: "\tmp\qs-file-...\name".
  CString ModulePath(const std::string& name) const { return QsModulePath(CString::FromUtf8(m_native + "/" + name)); }
  std::string m_native;
};

TEST_F(TempFolder, WriteReadSeekOnModulePath) {
  const CString path = ModulePath("data.bin");
  {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetFilePath(), path);
    EXPECT_EQ(file.GetFileName(), CString(u"data.bin"));
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
  }
  // The block above has destroyed the writer, and reading through a native stream shows what
  // reached the disk without relying on CFile::Read.
  std::ifstream native(m_native + "/data.bin");
  std::string content((std::istreambuf_iterator<char>(native)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "hello world");

  CFile file;
  ASSERT_TRUE(file.Open(path, CFile::modeRead));
  char buffer[32] = {};
  EXPECT_EQ(file.Seek(6, CFile::begin), 6u);
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);  // fewer at the end
  EXPECT_EQ(std::string(buffer), "world");
  EXPECT_EQ(file.Read(buffer, 4), 0u);
  // Counted back from the end: 11 bytes less 5 gives position 6, the start of "world".
  EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
  auto e = CatchAs<CFileException>([&] { file.Write("x", 1); });  // opened for reading
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CFileException::accessDenied);
  EXPECT_EQ(e->m_strFileName, path);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(TempFolder, OpenFailuresReportCause) {
  struct Case {
    std::string name;
    UINT flags;
    int cause;
  } cases[] = {
      {"missing.bin", CFile::modeRead, CFileException::fileNotFound},
      {"no-folder/x.bin", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
      {"", CFile::modeRead, CFileException::accessDenied},  // the folder itself
  };
  for (const Case& c : cases) {
    CFile file;
    // Given an error object, Open reports through it and returns FALSE; the constructor used after
    // the loop has no such way and throws.
    CFileException error;
    const CString path = ModulePath(c.name);
    EXPECT_FALSE(file.Open(path, c.flags, &error)) << c.name;
    EXPECT_EQ(error.m_cause, c.cause) << c.name;
    EXPECT_EQ(error.m_strFileName, path) << c.name;
    EXPECT_FALSE(file.IsOpen());
  }
  auto e = CatchAs<CFileException>([&] { CFile file(ModulePath("missing.bin"), CFile::modeRead); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
  EXPECT_NE(e->GetErrorText().Find(u"missing.bin"), -1);
}

TEST_F(TempFolder, CreateTruncatesUnlessNoTruncate) {
  const CString path = ModulePath("t.bin");
  { CFile(path, CFile::modeCreate | CFile::modeWrite).Write("abcdef", 6); }
  {
    CFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    // modeNoTruncate keeps the 6 bytes already there; without it, the last line of this test finds
    // the length back at 0.
    EXPECT_EQ(file.GetLength(), 6u);
    file.SetLength(2);
  }
  EXPECT_EQ(CFile(path, CFile::modeRead).GetLength(), 2u);
  EXPECT_EQ(CFile(path, CFile::modeCreate | CFile::modeWrite).GetLength(), 0u);
}

// On Linux every write to /dev/full fails for lack of space, which gives a full disk on demand;
// elsewhere the test is skipped.
TEST(CFile, WriteOnFullDeviceThrowsDiskFull) {
  CFile full;
  if (!full.Open(u"\\dev\\full", CFile::modeWrite)) GTEST_SKIP() << "no /dev/full here";
  auto e = CatchAs<CFileException>([&] { full.Write("x", 1); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CFileException::diskFull);
  EXPECT_EQ(e->m_strFileName, CString(u"\\dev\\full"));
}

TEST(CMemFile, GrowsAndFixedBufferRefusesToGrow) {
  CMemFile file;
  file.Write("abc", 3);
  // Seeking past the end is allowed, and the write at 5 makes the length 6 with bytes 3 and 4
  // zero.
  file.Seek(5, CFile::begin);
  file.Write("z", 1);  // the gap reads as zeros
  EXPECT_EQ(file.Data(), qs_test::Bytes({'a', 'b', 'c', 0, 0, 'z'}));
  file.SeekToBegin();
  char buffer[8];
  EXPECT_EQ(file.Read(buffer, 8), 6u);
  EXPECT_TRUE(CatchAs<CFileException>([&] { file.Seek(-1, CFile::begin); }));

  const BYTE fixed[] = {1, 2};
  CMemFile view(fixed, 2);
  view.Write("\x09", 1);
  // The position is 1 after the first write, so two more bytes would need 3 in a buffer of 2. The
  // write is refused whole: the second byte is still 2 below.
  EXPECT_TRUE(CatchAs<CMemoryException>([&] { view.Write("xy", 2); }));
  EXPECT_EQ(view.Data(), qs_test::Bytes({9, 2}));
}

}  // namespace
