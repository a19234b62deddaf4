#include <platform/core/fileops.h>

#include <platform/core/copy_log.h>
#include <platform/core/cstring.h>
#include <platform/core/file_loan.h>

#include <fcntl.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/test_support.h"

namespace {

class FileOps : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array, and m_native
    // takes it only after the call.
    char pattern[] = "/tmp/qs-fileops-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_native = pattern;
  }
  // Tests leave subfolders, a FIFO and a read-only file behind; rm -rf takes them all, as deleting
  // a file needs write permission on its folder, not on the file.
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + m_native + "'").c_str()), 0); }
  // The result has no drive letter, so turning it back to native form only swaps separators and
  // the drive table plays no part.
  CString Path(const std::string& name) const { return QsModulePath(CString::FromUtf8(m_native + "/" + name)); }
  void Put(const std::string& name, const std::string& content) const {
    // The temporary stream is closed at the end of the statement, so the content is in the file
    // before the next service call reads it.
    std::ofstream(m_native + "/" + name, std::ios::binary) << content;
  }
  std::string Get(const std::string& name) const {
    // A file that cannot be opened reads as "", just like an empty one; where that matters the
    // tests look at Listing as well.
    std::ifstream in(m_native + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Names in the folder, to see that no temporary copy is left behind.
  std::string Listing() const {
    std::string out;
    // -A also shows names that start with a dot, except "." and ".."; ls sorts its output, so one
    // string can be compared.
    FILE* p = popen(("ls -A '" + m_native + "'").c_str(), "r");
    char line[512];
    while (fgets(line, sizeof line, p)) out += line;
    pclose(p);
    return out;
  }
  // Absolute native path without a closing slash; the helpers add the separator.
  std::string m_native;
};

TEST_F(FileOps, PathForms) {
  EXPECT_EQ(QsNativePath(u"\\tmp\\site\\images"), CString(u"/tmp/site/images"));
  EXPECT_EQ(QsNativePath(u"photo.jpg"), CString(u"photo.jpg"));
  EXPECT_EQ(QsModulePath(u"/tmp/site/x.png"), CString(u"\\tmp\\site\\x.png"));
}

// Drive-letter paths, as documents from the desktop builder hold them,
// resolve through the drive table; an unmapped drive names nothing.
TEST_F(FileOps, DrivePathsResolveThroughTheDriveTable) {
  // Lower and upper case share one table entry, and the closing slash is dropped: C: is stored as
  // "/home/me/pictures".
  ASSERT_TRUE(QsMapDrive(u'c', u"/home/me/pictures/"));
  // The root keeps its only slash, and joining leaves it out, so "R:\etc" gives "/etc" and not
  // "//etc".
  ASSERT_TRUE(QsMapDrive(u'R', u"/"));
  EXPECT_FALSE(QsMapDrive(u'1', u"/x"));
  // A refused mapping leaves the table alone, so D: is still unmapped for the last two cases
  // below.
  EXPECT_FALSE(QsMapDrive(u'D', u"relative/folder"));
  // "C:" gives the bare folder, while "C:\" has the rest "/" and so keeps a closing slash;
  // "C:x.jpg" gets the missing slash put in.
  const std::pair<LPCWSTR, LPCWSTR> cases[] = {
      {u"C:\\Pictures\\Beach.JPG", u"/home/me/pictures/Pictures/Beach.JPG"},
      {u"c:\\a b\\c.txt", u"/home/me/pictures/a b/c.txt"},
      {u"C:", u"/home/me/pictures"},
      {u"C:\\", u"/home/me/pictures/"},
      {u"C:x.jpg", u"/home/me/pictures/x.jpg"},
      {u"R:\\etc", u"/etc"},
      {u"D:\\site\\", u""},
      {u"D:", u""},
  };
  for (const auto& [module, native] : cases) EXPECT_EQ(QsNativePath(module), CString(native)) << CString(module).ToUtf8();
  EXPECT_EQ(QsDriveFolder(u'C'), CString(u"/home/me/pictures"));
  // An empty or null folder unmaps the letter, which counts as success.
  EXPECT_TRUE(QsMapDrive(u'C', u""));
  EXPECT_TRUE(QsMapDrive(u'R', nullptr));
  EXPECT_EQ(QsNativePath(u"C:\\Pictures"), CString());
}

// The example a desktop document gives: with D: the site's drive, "D:" itself
// exists already, the folders below are made, and the copy lands there. An
// unmapped drive fails as a missing path and makes nothing, here or anywhere.
TEST_F(FileOps, CopiesBetweenDrives) {
  ASSERT_EQ(mkdir((m_native + "/c").c_str(), 0777), 0);
  ASSERT_EQ(mkdir((m_native + "/d").c_str(), 0777), 0);
  ASSERT_EQ(mkdir((m_native + "/c/Pictures").c_str(), 0777), 0);
  Put("c/Pictures/Beach.JPG", "beach");
  ASSERT_TRUE(QsMapDrive(u'C', CString::FromUtf8(m_native + "/c")));
  ASSERT_TRUE(QsMapDrive(u'D', CString::FromUtf8(m_native + "/d")));
  // "D:" resolves to the folder made above, so mkdir finds it there.
  EXPECT_FALSE(CreateDirectoryW(u"D:", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // CreateDirectoryW makes one level only, so the parent has to come first.
  EXPECT_TRUE(CreateDirectoryW(u"D:\\site", nullptr));
  EXPECT_TRUE(CreateDirectoryW(u"D:\\site\\images", nullptr));
  EXPECT_TRUE(CopyFileW(u"C:\\Pictures\\Beach.JPG", u"D:\\site\\images\\Beach.JPG", FALSE));
  EXPECT_EQ(Get("d/site/images/Beach.JPG"), "beach");

  ASSERT_TRUE(QsMapDrive(u'D', u""));
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // From inside the test folder, a drive path wrongly taken as a relative name would leave its
  // file or folder where Listing shows it. The working folder is process-wide and is put back
  // below.
  ASSERT_EQ(chdir(m_native.c_str()), 0);
  EXPECT_FALSE(CreateDirectoryW(u"D:", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(CopyFileW(u"C:\\Pictures\\Beach.JPG", u"D:\\Beach.JPG", FALSE));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(CopyFileW(u"E:\\Beach.JPG", Path("x.jpg"), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesW(u"E:\\"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  ASSERT_EQ(chdir(cwd), 0);
  ASSERT_TRUE(QsMapDrive(u'C', u""));
  EXPECT_EQ(Listing(), "c\nd\n");
}

TEST_F(FileOps, CopyFileStreamsAndReplaces) {
  // 307207 bytes is an odd number, so copying in pieces of any even size ends with a partial
  // piece.
  std::string big(300 * 1024 + 7, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + 7);
  Put("big.jpg", big);
  SetLastError(12345);
  // Refusing existing files does not matter yet: copy.jpg is not there.
  ASSERT_TRUE(CopyFileW(Path("big.jpg"), Path("copy.jpg"), TRUE));
  EXPECT_EQ(Get("copy.jpg"), big);

  Put("small.png", "new");
  EXPECT_FALSE(CopyFileW(Path("small.png"), Path("copy.jpg"), TRUE));  // refuses an existing file
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(Get("copy.jpg"), big);
  // Three bytes replace 307207, so any tail of the old content would show in the next check.
  ASSERT_TRUE(CopyFileW(Path("small.png"), Path("copy.jpg"), FALSE));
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
  ASSERT_EQ(mkfifo((m_native + "/fifo").c_str(), 0644), 0);
  Put("readonly.png", "kept");
  ASSERT_EQ(chmod((m_native + "/readonly.png").c_str(), 0444), 0);
  struct Case {
    const char* what;
    CString from, to;
    // A missing file gives ERROR_FILE_NOT_FOUND on the source side, but a missing folder on the
    // destination side gives ERROR_PATH_NOT_FOUND, though both start as ENOENT.
    DWORD error;
  } cases[] = {
      {"missing source", Path("none.txt"), Path("b.txt"), ERROR_FILE_NOT_FOUND},
      {"empty source name", CString(), Path("b.txt"), ERROR_PATH_NOT_FOUND},
      {"empty destination name", Path("a.txt"), CString(), ERROR_PATH_NOT_FOUND},
      {"source is a folder", Path("sub"), Path("b.txt"), ERROR_ACCESS_DENIED},
      {"destination is a folder", Path("a.txt"), Path("sub"), ERROR_ACCESS_DENIED},
      {"destination folder missing", Path("a.txt"), Path("none/b.txt"), ERROR_PATH_NOT_FOUND},
      {"destination under a file", Path("a.txt"), Path("plain/b.txt"), ERROR_PATH_NOT_FOUND},
      // Only regular files: a FIFO would wait for a writer, a device never end.
      {"source is a FIFO", Path("fifo"), Path("b.txt"), ERROR_ACCESS_DENIED},
      {"source is a device", u"\\dev\\zero", Path("b.txt"), ERROR_ACCESS_DENIED},
      // As the system function does, a read-only destination is not replaced.
      {"destination is read-only", Path("a.txt"), Path("readonly.png"), ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    // Cleared for each row, so that the error of the row before cannot pass for this one's.
    SetLastError(0);
    EXPECT_FALSE(CopyFileW(c.from, c.to, FALSE)) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // Neither b.txt nor a temporary file may remain after the failures.
  EXPECT_EQ(Listing(), "a.txt\nfifo\nplain\nreadonly.png\nsub\n");
  EXPECT_EQ(Get("readonly.png"), "kept");
}

// While a loan is open the copy reads the file its lender checked, from
// that open file and exactly as large as it was then; a name that was not
// lent is not copied at all.
TEST_F(FileOps, ALoanCopiesTheCheckedFileOrNothing) {
  const std::string big(200 * 1024 + 3, 'p');
  Put("a.png", big);
  Put("grows.png", "12345");
  Put("changes.png", "12345");
  Put("unlent.png", "u");
  struct Lent {
    std::string name;
    int fd;
    struct stat checked;
  };
  std::vector<Lent> lent;
  for (const char* name : {"a.png", "grows.png", "changes.png"}) {
    Lent l{name, ::open((m_native + "/" + name).c_str(), O_RDONLY | O_CLOEXEC), {}};
    ASSERT_GE(l.fd, 0);
    ASSERT_EQ(::fstat(l.fd, &l.checked), 0);
    lent.push_back(l);
  }
  {
    QsFileLoan loan;
    for (const Lent& l : lent) loan.Lend(m_native + "/" + l.name, l.fd, l.checked);
    // After the check, another file takes the name; the checked one is copied.
    Put("other.txt", "a secret");
    ASSERT_EQ(::rename((m_native + "/other.txt").c_str(), (m_native + "/a.png").c_str()), 0);
    std::ofstream(m_native + "/grows.png", std::ios::app) << "678";
    Put("changes.png", "54321");  // the same file and size, new content
    const timespec times[2] = {{1, 0}, {1, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (m_native + "/changes.png").c_str(), times, 0), 0);
    Put("old.png", "kept");
    ASSERT_TRUE(CopyFileW(Path("a.png"), Path("a-copy.png"), FALSE)) << loan.CopyFailure(m_native + "/a.png");
    EXPECT_EQ(Get("a-copy.png"), big);
    EXPECT_EQ(loan.CopyFailure(m_native + "/a.png"), "");
    // The copy is of the lent file: no second copy of it repeats a read.
    ASSERT_TRUE(CopyFileW(Path("a.png"), Path("a-again.png"), FALSE));
    EXPECT_EQ(Get("a-again.png"), big);
    const struct {
      const char* source;
      DWORD error;
      const char* failure;
    } refused[] = {
        {"grows.png", ERROR_READ_FAULT, "it grew past the 5 bytes it had when checked"},
        {"changes.png", ERROR_READ_FAULT, "it changed after it was checked"},
        {"unlent.png", ERROR_ACCESS_DENIED, ""},
        {"none.png", ERROR_ACCESS_DENIED, ""},
    };
    for (const auto& r : refused) {
      SetLastError(0);
      EXPECT_FALSE(CopyFileW(Path(r.source), Path("old.png"), FALSE)) << r.source;
      EXPECT_EQ(GetLastError(), r.error) << r.source;
      EXPECT_EQ(loan.CopyFailure(m_native + "/" + r.source), r.failure) << r.source;
      EXPECT_EQ(Get("old.png"), "kept") << r.source;
    }
  }
  // Without a loan, names are opened as always.
  ASSERT_TRUE(CopyFileW(Path("a.png"), Path("a-copy.png"), FALSE)) << GetLastError();
  EXPECT_EQ(Get("a-copy.png"), "a secret");
  for (const Lent& l : lent) ::close(l.fd);
  EXPECT_EQ(Listing(), "a-again.png\na-copy.png\na.png\nchanges.png\ngrows.png\nold.png\nunlent.png\n");
}

// A file lent by name is opened again for its copy, and copied only when
// the name still leads to the file checked, as it was then.
TEST_F(FileOps, ALoanByNameCopiesOnlyTheFileThatWasChecked) {
  for (const char* name : {"a.png", "replaced.png", "changes.png", "gone.png"}) Put(name, "12345");
  struct stat checked[4];
  const char* names[4] = {"a.png", "replaced.png", "changes.png", "gone.png"};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(::stat((m_native + "/" + names[i]).c_str(), &checked[i]), 0);
  QsFileLoan loan;
  for (int i = 0; i < 4; ++i) loan.LendByName(m_native + "/" + names[i], checked[i]);
  Put("other.txt", "a secret");
  ASSERT_EQ(::rename((m_native + "/other.txt").c_str(), (m_native + "/replaced.png").c_str()), 0);
  std::ofstream(m_native + "/changes.png", std::ios::app) << "678";
  ASSERT_EQ(::unlink((m_native + "/gone.png").c_str()), 0);
  Put("old.png", "kept");

  ASSERT_TRUE(CopyFileW(Path("a.png"), Path("a-copy.png"), FALSE)) << loan.CopyFailure(m_native + "/a.png");
  EXPECT_EQ(Get("a-copy.png"), "12345");
  const struct {
    const char* source;
    const char* failure;
  } refused[] = {
      {"replaced.png", "it was replaced after it was checked"},
      {"changes.png", "it changed after it was checked"},
      {"gone.png", "No such file or directory"},
  };
  for (const auto& r : refused) {
    SetLastError(0);
    EXPECT_FALSE(CopyFileW(Path(r.source), Path("old.png"), FALSE)) << r.source;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_READ_FAULT)) << r.source;
    EXPECT_EQ(loan.CopyFailure(m_native + "/" + r.source), r.failure) << r.source;
    EXPECT_EQ(Get("old.png"), "kept") << r.source;
  }
}

// A completed copy is known while neither file has changed; a file made
// otherwise, or either file changed since, is not.
TEST_F(FileOps, CompletedCopiesAreKnownUntilEitherFileChanges) {
  Put("a.jpg", "picture");
  Put("b.jpg", "picture");
  ASSERT_TRUE(CopyFileW(Path("a.jpg"), Path("copy.jpg"), FALSE));
  // Takes the state of both files anew on each call, so it compares what is on disk now with what
  // the copy noted; a missing file counts as not known.
  auto known = [&](const char* source, const char* copy) {
    struct stat s {}, c {};
    return stat((m_native + "/" + source).c_str(), &s) == 0 && stat((m_native + "/" + copy).c_str(), &c) == 0 &&
           QsIsCompletedCopy(s, c);
  };
  EXPECT_TRUE(known("a.jpg", "copy.jpg"));
  EXPECT_FALSE(known("b.jpg", "copy.jpg"));  // the same bytes, but not the file it was copied from
  EXPECT_FALSE(known("a.jpg", "b.jpg"));     // not made by a copy

  // Another modification time on either side, or another size, and it is no longer known.
  const timespec earlier[2] = {{1000, 0}, {1000, 0}};
  // Copying again before each change makes the pair known once more, so each check below depends
  // on one changed file.
  ASSERT_TRUE(CopyFileW(Path("a.jpg"), Path("copy.jpg"), FALSE));
  ASSERT_EQ(utimensat(AT_FDCWD, (m_native + "/a.jpg").c_str(), earlier, 0), 0);
  EXPECT_FALSE(known("a.jpg", "copy.jpg"));
  ASSERT_TRUE(CopyFileW(Path("a.jpg"), Path("copy.jpg"), FALSE));
  ASSERT_EQ(utimensat(AT_FDCWD, (m_native + "/copy.jpg").c_str(), earlier, 0), 0);
  EXPECT_FALSE(known("a.jpg", "copy.jpg"));
  ASSERT_TRUE(CopyFileW(Path("a.jpg"), Path("copy.jpg"), FALSE));
  // Appending takes the copy from 7 to 11 bytes.
  std::ofstream(m_native + "/copy.jpg", std::ios::app) << "more";
  EXPECT_FALSE(known("a.jpg", "copy.jpg"));
}

TEST_F(FileOps, CreateDirectoryAndAttributes) {
  const CString folder = Path("images");
  EXPECT_EQ(GetFileAttributesW(folder), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  ASSERT_TRUE(CreateDirectoryW(folder, nullptr));
  EXPECT_EQ(GetFileAttributesW(folder) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(CreateDirectoryW(folder, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // A missing parent is a missing path here, while GetFileAttributesW above reports the same
  // ENOENT as a missing file.
  EXPECT_FALSE(CreateDirectoryW(Path("none/deeper"), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(CreateDirectoryW(u"", nullptr));

  // The new folder takes the umask, like any new folder.
  const mode_t mask = umask(0);
  // The umask can only be read by setting it, so the old value goes back at once.
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat((m_native + "/images").c_str(), &st), 0);
  // With a umask of 022, for example, 0777 becomes 0755.
  EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);

  Put("f.txt", "1");
  // A regular file its owner may write sets no attribute bit, and zero is reported as
  // FILE_ATTRIBUTE_NORMAL.
  EXPECT_EQ(GetFileAttributesW(Path("f.txt")), FILE_ATTRIBUTE_NORMAL);
}

TEST(LastError, IsPerThread) {
  SetLastError(7);
  // Starts at 1, so that the 0 expected below can only come from the new thread's own, untouched
  // last error.
  DWORD seen = 1;
  std::thread([&] { seen = GetLastError(); SetLastError(9); }).join();
  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(GetLastError(), 7u);
}

}  // namespace
