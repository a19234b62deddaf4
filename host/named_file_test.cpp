#include "host/named_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class NamedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/named-file-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    NamedFile::SetReadAtForTesting(nullptr);
    fs::remove_all(dir);
  }
  std::string Put(const std::string& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
    return (dir / name).string();
  }
  fs::path dir;
};

// What a file, a FIFO or a folder reads as, as a document and as a script
// (whose limit is 16 MiB). A FIFO is refused without waiting for a writer.
TEST_F(NamedFileTest, ReadsRegularFilesWithinTheirKindsLimit) {
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  Put("empty", "");
  Put("short", "hello");
  // Sparse: 16 MiB and one byte over, without writing them.
  for (const auto& [name, size] : {std::pair{"at the limit", 16 << 20}, {"over the limit", (16 << 20) + 1}}) {
    const int fd = open((dir / name).c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
  }
  const struct {
    const char* name;
    NamedFile::Problem problem;
    const char* why;
  } cases[] = {
      {"empty", NamedFile::kNone, ""},
      {"short", NamedFile::kNone, ""},
      {"at the limit", NamedFile::kNone, ""},
      {"over the limit", NamedFile::kTooLarge, "is too large for an edit script (16777217 bytes; at most 16 MiB)"},
      {"fifo", NamedFile::kNotRegular, "is a FIFO (named pipe), not a regular file"},
      {"folder", NamedFile::kFolder, "is a folder, not an edit script"},
      {"missing", NamedFile::kCannotOpen, "No such file or directory"},
      {"", NamedFile::kCannotOpen, "No such file or directory"},
  };
  for (const auto& c : cases) {
    const std::string path = *c.name ? (dir / c.name).string() : std::string();
    NamedFile file(path, FileKind::kScript);
    EXPECT_EQ(file.problem(), c.problem) << c.name;
    EXPECT_EQ(file.Why(), c.why) << c.name;
    std::vector<BYTE> bytes;
    EXPECT_EQ(file.ReadAll(bytes), c.problem == NamedFile::kNone) << c.name;
    if (c.problem == NamedFile::kNone) {
      EXPECT_EQ(bytes.size(), fs::file_size(path)) << c.name;
    }
  }
  EXPECT_EQ(NamedFile(Put("doc", "x"), FileKind::kDocument).ok(), true);
  EXPECT_EQ(NamedFile((dir / "folder").string(), FileKind::kDocument).Why(), "is a folder, not a project document");
  EXPECT_EQ(FileLimit(FileKind::kDocument), 512u << 20);
  EXPECT_EQ(FileLimit(FileKind::kSiteStructure), 64u << 20);
  EXPECT_EQ(FileLimit(FileKind::kPicture), 1u << 30);
}

// The name is read once: a file put in its place after the open is not the
// one read, and neither is one written into the old file past its size.
TEST_F(NamedFileTest, ReadsTheFileItOpenedToTheSizeItChecked) {
  const std::string path = Put("a.txt", "checked");
  NamedFile file(path, FileKind::kDocument);
  ASSERT_TRUE(file.ok());
  Put("b.txt", "put in its place");
  fs::rename(dir / "b.txt", path);
  std::vector<BYTE> bytes;
  ASSERT_TRUE(file.ReadAll(bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "checked");

  const std::string growing = Put("grows.txt", "12345");
  NamedFile grown(growing, FileKind::kDocument);
  std::ofstream(growing, std::ios::app) << "678";
  EXPECT_FALSE(grown.ReadAll(bytes));
  EXPECT_EQ(grown.problem(), NamedFile::kMoreThanSize);
  EXPECT_EQ(grown.Why(), "holds more than the 5 bytes its size says (it grows while it is read, or never ends)");

  const std::string shrinking = Put("shrinks.txt", "12345");
  NamedFile shrunk(shrinking, FileKind::kDocument);
  ASSERT_EQ(truncate(shrinking.c_str(), 2), 0);
  EXPECT_FALSE(shrunk.ReadAll(bytes));
  EXPECT_EQ(shrunk.Why(), "shrank while it was read (it had 5 bytes when opened)");

  char head[4];
  NamedFile again(path, FileKind::kPicture);
  EXPECT_EQ(again.ReadHead(head, sizeof head), 4);
  EXPECT_EQ(std::string(head, 4), "put ");
}

// A parked file is opened again for each use, and only while its name
// leads to the file checked, unchanged; a renamed-in copy of it is another
// file. A file the check refused stays refused.
TEST_F(NamedFileTest, AParkedFileOpensAgainOnlyAsTheFileChecked) {
  const struct {
    const char* name;
    void (*after)(const fs::path& file, const fs::path& dir);
    const char* why;
  } cases[] = {
      {"same.png", [](const fs::path&, const fs::path&) {}, ""},
      {"moved-back.png",
       [](const fs::path& file, const fs::path& dir) {
         fs::rename(file, dir / "aside");
         fs::rename(dir / "aside", file);
       },
       ""},
      {"replaced.png",
       [](const fs::path& file, const fs::path& dir) {
         fs::copy_file(file, dir / "copy");
         fs::rename(dir / "copy", file);
       },
       "it was replaced after it was checked"},
      {"grown.png", [](const fs::path& file, const fs::path&) { std::ofstream(file, std::ios::app) << "!"; },
       "it changed after it was checked"},
      {"gone.png", [](const fs::path& file, const fs::path&) { fs::remove(file); }, "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Put(c.name, "checked");
    NamedFile file(path, FileKind::kPicture);
    ASSERT_TRUE(file.ok());
    file.Park();
    ASSERT_TRUE(file.Parked());
    c.after(path, dir);
    const NamedFile::Use use = file.Open();
    EXPECT_EQ(use.Why(), c.why);
    EXPECT_EQ(use.ok(), std::string(c.why).empty());
    if (use.ok()) {
      char bytes[16] = {};
      EXPECT_EQ(pread(use.fd(), bytes, sizeof bytes, 0), 7);
      EXPECT_STREQ(bytes, "checked");
    }
  }
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  NamedFile fifo((dir / "fifo").string(), FileKind::kPicture);
  fifo.Park();
  EXPECT_EQ(fifo.Open().Why(), "is a FIFO (named pipe), not a regular file");
}

// A regular file whose content never ends (as some files of /proc are) is
// refused at once, whatever size it states, and nothing of it is read
// beyond one byte past that size.
ssize_t Endless(int, void* into, size_t count, off_t) {
  std::memset(into, 'x', count);
  return static_cast<ssize_t>(count);
}

TEST_F(NamedFileTest, AFileThatNeverEndsIsRefused) {
  const std::string path = Put("endless", "abc");
  NamedFile::SetReadAtForTesting(&Endless);
  for (FileKind kind : {FileKind::kDocument, FileKind::kSiteStructure, FileKind::kScript, FileKind::kPicture}) {
    NamedFile file(path, kind);
    EXPECT_EQ(file.problem(), NamedFile::kMoreThanSize) << FileNoun(kind);
  }
  NamedFile::SetReadAtForTesting(nullptr);
  // The system's own such file, where there is one.
  if (access("/proc/self/pagemap", R_OK) == 0) {
    NamedFile pagemap("/proc/self/pagemap", FileKind::kScript);
    EXPECT_EQ(pagemap.problem(), NamedFile::kMoreThanSize) << pagemap.Why();
  }
}

}  // namespace
