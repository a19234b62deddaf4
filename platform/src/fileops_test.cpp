/*
 * Checks the file calls and the per-thread last error against a real folder under /tmp. The
 * fixture makes a fresh folder for each test and removes it afterwards. Put, Get and Listing reach
 * it by native paths through the standard library and the shell, while the calls under test take
 * the backslash form from Path. Results are thus judged by what is on disk, not by the calls being
 * tested.
 */
#include <platform/fileops.h>

#include <platform/cstring.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "test_support.h"

namespace {

class FileOps : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/qs-fileops-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_native = pattern;
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + m_native + "'").c_str()), 0); }
  CString Path(const std::string& name) const { return QsModulePath(CString::FromUtf8(m_native + "/" + name)); }
  void Put(const std::string& name, const std::string& content) const {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and complete when Put returns.
    std::ofstream(m_native + "/" + name, std::ios::binary) << content;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(m_native + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Names in the folder, to see that no temporary copy is left behind.
  std::string Listing() const {
    std::string out;
    FILE* p = popen(("ls -A '" + m_native + "'").c_str(), "r");
    char line[512];
    while (fgets(line, sizeof line, p)) out += line;
    pclose(p);
    return out;
  }
  std::string m_native;
};

TEST_F(FileOps, PathForms) {
  EXPECT_EQ(QsNativePath(u"\\tmp\\site\\images"), CString(u"/tmp/site/images"));
  EXPECT_EQ(QsNativePath(u"C:\\a b\\c.txt"), CString(u"C:/a b/c.txt"));
  EXPECT_EQ(QsModulePath(u"/tmp/site/x.png"), CString(u"\\tmp\\site\\x.png"));
}

TEST_F(FileOps, CopyFileStreamsAndReplaces) {
  // 307207 bytes is an odd size, so a copy in power-of-two blocks ends on a partial one.
  std::string big(300 * 1024 + 7, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + 7);
  Put("big.jpg", big);
  SetLastError(12345);
  ASSERT_TRUE(CopyFileW(Path("big.jpg"), Path("copy.jpg"), TRUE));
  EXPECT_EQ(Get("copy.jpg"), big);

  Put("small.png", "new");
  EXPECT_FALSE(CopyFileW(Path("small.png"), Path("copy.jpg"), TRUE));  // refuses an existing file
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(Get("copy.jpg"), big);
  ASSERT_TRUE(CopyFileW(Path("small.png"), Path("copy.jpg"), FALSE));
  // The old content was far longer, so this also fails if its tail survives the replacement.
  EXPECT_EQ(Get("copy.jpg"), "new");

  Put("empty.gif", "");
  EXPECT_TRUE(CopyFileW(Path("empty.gif"), Path("empty-copy.gif"), FALSE));
  EXPECT_EQ(Get("empty-copy.gif"), "");
  EXPECT_EQ(Listing(), "big.jpg\ncopy.jpg\nempty-copy.gif\nempty.gif\nsmall.png\n");
}

TEST_F(FileOps, CopyFileFailures) {
  Put("a.txt", "a");
  Put("plain", "x");
  ASSERT_EQ(mkdir((m_native + "/sub").c_str(), 0777), 0);
  struct Case {
    const char* what;
    CString from, to;
    DWORD error;
  } cases[] = {
      {"missing source", Path("none.txt"), Path("b.txt"), ERROR_FILE_NOT_FOUND},
      {"empty source name", CString(), Path("b.txt"), ERROR_PATH_NOT_FOUND},
      {"empty destination name", Path("a.txt"), CString(), ERROR_PATH_NOT_FOUND},
      {"source is a folder", Path("sub"), Path("b.txt"), ERROR_ACCESS_DENIED},
      {"destination is a folder", Path("a.txt"), Path("sub"), ERROR_ACCESS_DENIED},
      {"destination folder missing", Path("a.txt"), Path("none/b.txt"), ERROR_PATH_NOT_FOUND},
      {"destination under a file", Path("a.txt"), Path("plain/b.txt"), ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // Cleared so that a code left by the case before cannot satisfy the check.
    SetLastError(0);
    EXPECT_FALSE(CopyFileW(c.from, c.to, FALSE)) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // No b.txt may appear: a failed copy leaves neither a destination nor a temporary.
  EXPECT_EQ(Listing(), "a.txt\nplain\nsub\n");
}

TEST_F(FileOps, CreateDirectoryAndAttributes) {
  const CString folder = Path("images");
  EXPECT_EQ(GetFileAttributesW(folder), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  ASSERT_TRUE(CreateDirectoryW(folder, nullptr));
  EXPECT_EQ(GetFileAttributesW(folder) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(CreateDirectoryW(folder, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryW(Path("none/deeper"), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(CreateDirectoryW(u"", nullptr));

  // The new folder takes the umask, like any new folder.
  const mode_t mask = umask(0);
  // umask can only be read by setting it, so the line above sets 0 and this one puts the old value
  // back.
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat((m_native + "/images").c_str(), &st), 0);
  // With a mask of 022 this expects 0755.
  EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);

  Put("f.txt", "1");
  EXPECT_EQ(GetFileAttributesW(Path("f.txt")), FILE_ATTRIBUTE_NORMAL);
}

TEST(LastError, IsPerThread) {
  SetLastError(7);
  // Starts at 1 so that the 0 expected below must come from the new thread.
  DWORD seen = 1;
  std::thread([&] { seen = GetLastError(); SetLastError(9); }).join();
  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(GetLastError(), 7u);
}

}  // namespace
