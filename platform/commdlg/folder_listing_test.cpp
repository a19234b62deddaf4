/*
 * Runs ListFolder against a real temporary folder and checks the column texts on entries built by
 * hand. The fixture makes a fresh folder for each of its tests and removes it afterwards, so files
 * of one test never show in another. Tests fill the folder through File and Folder, then read it
 * back through Names, which turns the entries into a list of plain strings in listing order.
 */
#include "platform/commdlg/folder_listing.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/testing/test_support.h"

namespace {

using namespace qs::commdlg;

class FolderListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the chosen name in place of the X's.
    char pattern[] = "/tmp/qs-listing-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0); }
  void File(const std::string& name, size_t bytes = 0) const {
    std::ofstream(m_dir + "/" + name, std::ios::binary) << std::string(bytes, 'x');
  }
  void Folder(const std::string& name) const { ASSERT_EQ(::mkdir((m_dir + "/" + name).c_str(), 0755), 0); }
  std::vector<std::string> Names(const FileType* type, bool hidden = false) const {
    std::vector<FolderEntry> entries;
    EXPECT_TRUE(ListFolder(m_dir, type, hidden, entries));
    std::vector<std::string> out;
    // Brackets mark folders, so one comparison checks both the kind and the order.
    for (const auto& e : entries) out.push_back((e.folder ? "[" : "") + e.name.ToUtf8() + (e.folder ? "]" : ""));
    return out;
  }
  std::string m_dir;
};

TEST_F(FolderListingTest, FoldersFirstThenMatchingFilesByName) {
  File("b.JPG");
  File("a.png");
  File("C.jpg");
  File("notes.txt");
  File(".hidden.jpg");
  Folder("zeta");
  Folder("Alpha");
  // Relative link targets are resolved from the link's own folder, so "a.png" means the file made
  // above.
  ASSERT_EQ(::symlink("a.png", (m_dir + "/link.png").c_str()), 0);
  ASSERT_EQ(::symlink("missing.png", (m_dir + "/broken.png").c_str()), 0);
  ASSERT_EQ(::symlink("zeta", (m_dir + "/folder-link").c_str()), 0);

  FileType jpegs{u"JPG", {u"*.jpg"}};
  FileType images{u"Images", {u"*.jpg", u"*.png"}};
  // "b.JPG" before "C.jpg" shows the order ignoring case; by character code the capital C would
  // come first.
  EXPECT_EQ(Names(&jpegs), (std::vector<std::string>{"[Alpha]", "[folder-link]", "[zeta]", "b.JPG", "C.jpg"}));
  EXPECT_EQ(Names(&images),
            (std::vector<std::string>{"[Alpha]", "[folder-link]", "[zeta]", "a.png", "b.JPG", "C.jpg", "link.png"}));
  EXPECT_EQ(Names(nullptr, true),
            (std::vector<std::string>{"[Alpha]", "[folder-link]", "[zeta]", ".hidden.jpg", "a.png", "b.JPG", "C.jpg",
                                      "link.png", "notes.txt"}));
}

TEST_F(FolderListingTest, UnreadableFolderSaysSo) {
  // Starts with one entry, so an empty result proves that ListFolder clears the list even when it
  // fails.
  std::vector<FolderEntry> entries{FolderEntry{}};
  EXPECT_FALSE(ListFolder(m_dir + "/absent", nullptr, false, entries));
  EXPECT_TRUE(entries.empty());
}

TEST_F(FolderListingTest, NamesThatAreNotUtf8AreLeftOut) {
  File("good.jpg");
  // The byte 0xFF never occurs in valid UTF-8.
  File("bad\xff.jpg");
  EXPECT_EQ(Names(nullptr), std::vector<std::string>{"good.jpg"});
}

// The sizes sit on the rounding edges: 1024 bytes are still 1 KB, 1025 already 2 KB, and 1263616
// is exactly 1234 times 1024. A folder has no size text even with 4096 bytes given.
TEST(FolderColumnsTest, SizeAndTypeTexts) {
  const struct {
    const char16_t* name;
    bool folder;
    std::uint64_t size;
    const char* sizeText;
    const char* typeText;
  } cases[] = {
      {u"a.jpg", false, 0, "0 KB", "JPG File"},
      {u"a.jpeg", false, 1, "1 KB", "JPEG File"},
      {u"a.Png", false, 1024, "1 KB", "PNG File"},
      {u"a.gif", false, 1025, "2 KB", "GIF File"},
      {u"big.webp", false, 1263616, "1,234 KB", "WEBP File"},
      {u"README", false, 5000, "5 KB", "File"},
      {u".profile", false, 10, "1 KB", "File"},
      {u"pics", true, 4096, "", "File Folder"},
  };
  for (const auto& c : cases) {
    FolderEntry e{c.name, c.folder, c.size, 0};
    EXPECT_EQ(SizeText(e).ToUtf8(), c.sizeText) << e.name.ToUtf8();
    EXPECT_EQ(TypeText(e).ToUtf8(), c.typeText) << e.name.ToUtf8();
  }
}

}  // namespace
