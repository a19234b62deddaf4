#include <gtest/gtest.h>

#include <memory>

#include "publish/folder_path.h"
#include "publish/testing_extension.h"

namespace {

std::string Utf8(const CString& text) { return text.ToUtf8(); }

class FoldersTest : public ::testing::Test {
 protected:
  void SetTable(std::initializer_list<const char16_t*> entries) {
    CStringArray table;
    for (const char16_t* entry : entries) table.Add(entry);
    ext->SetPublishFolders(table);
  }
  std::unique_ptr<TestingExtension> ext{new TestingExtension};
};

TEST_F(FoldersTest, SubFolderByLowerCaseExtensionLowersTheTable) {
  CStringArray table;
  table.Add(u"JPG|Images");
  table.Add(u"png|pics");
  ext->SetPublishFolders(table);
  EXPECT_EQ(Utf8(ext->GetPublishSubFolder(u"C:\\a\\Photo.Jpg")), "images");
  EXPECT_EQ(Utf8(ext->m_arrPublishFolders[0]), "jpg|images");
  EXPECT_EQ(Utf8(ext->m_arrPublishFolders[1]), "png|pics");
  EXPECT_EQ(Utf8(table[0]), "JPG|Images");  // the host's own table is a separate copy
}

TEST_F(FoldersTest, SubFolderLookups) {
  SetTable({u"jpg|one", u"gif|anim", u"jpg|two", u"tar.gz|never"});
  const struct {
    const char16_t* path;
    const char* folder;
  } cases[] = {
      {u"x.jpg", "two"},                        // the last matching entry wins
      {u"C:\\a\\b.GIF", "anim"},
      {u"C:\\a\\photo", ""},                    // no extension
      {u"C:\\my.pics\\photo", ""},              // the only dot is in a folder name
      {u"C:\\a\\b.png", ""},                    // no entry
      {u"C:\\a\\b.tar.gz", ""},                 // only the last dot starts the extension
      {u"C:\\a\\b.jpg.gif", "anim"},
      {u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(ext->GetPublishSubFolder(c.path)), c.folder) << Utf8(CString(c.path));
}

TEST_F(FoldersTest, RootSharedAndFallback) {
  EXPECT_EQ(Utf8(ext->GetPublishRoot(u"D:\\fallback\\")), "D:\\fallback\\");
  ext->SetRootFolder(u"D:\\site\\");
  EXPECT_EQ(Utf8(ext->GetPublishRoot(u"D:\\fallback\\")), "D:\\site\\");
  EXPECT_EQ(Utf8(ext->m_strRootFolder), "D:\\site\\");

  EXPECT_TRUE(ext->GetSharedFolder().IsEmpty());
  ext->SetSharedFolder(u"../shared/");
  EXPECT_EQ(Utf8(ext->GetSharedFolder()), "../shared/");
  ext->SetSharedFolder(nullptr);
  EXPECT_TRUE(ext->m_strSharedFolder.IsEmpty());
}

TEST_F(FoldersTest, PrepareImagesFolderCreatesTheWayDown) {
  ScratchFolder scratch;
  SetTable({u"png|pics"});
  const CString root = scratch.Module("new\\site\\");
  EXPECT_EQ(Utf8(ext->PrepareImagesFolder(root, u"C:\\art\\logo.PNG")), "pics\\");
  EXPECT_TRUE(scratch.IsFolder("new/site/pics"));

  // No table entry: the root itself is made, and there is no sub-folder.
  EXPECT_EQ(Utf8(ext->PrepareImagesFolder(scratch.Module("other\\"), u"C:\\art\\x.gif")), "");
  EXPECT_TRUE(scratch.IsFolder("other"));

  // A folder that cannot be made is not reported: the text comes back all the same.
  scratch.Write("file", "not a folder");
  EXPECT_EQ(Utf8(ext->PrepareImagesFolder(scratch.Module("file\\"), u"a.png")), "pics\\");
}

TEST(CreateFolderPathTest, EachLevelInTurnResultOfTheLast) {
  ScratchFolder scratch;
  EXPECT_TRUE(CreateFolderPath(scratch.Module("a\\b\\c")));
  EXPECT_TRUE(scratch.IsFolder("a/b/c"));
  EXPECT_FALSE(CreateFolderPath(scratch.Module("a\\b\\c")));  // exists already

  // With a closing "\" the last call repeats the folder just made.
  EXPECT_FALSE(CreateFolderPath(scratch.Module("d\\")));
  EXPECT_TRUE(scratch.IsFolder("d"));

  // Only "\" cuts the path: "p" is never made on its own, so "p/q" cannot be.
  EXPECT_FALSE(CreateFolderPath(scratch.Module("p/q")));
  EXPECT_FALSE(scratch.Exists("p"));

  EXPECT_FALSE(CreateFolderPath(u""));
}

// Within one publication a folder is made once, even when it disappears
// in between; a new publication makes it again.
TEST(CreateFolderPathTest, OncePerPublication) {
  ScratchFolder scratch;
  CFolderPathOnce made;
  made.Create(scratch.Module("a\\b"));
  EXPECT_TRUE(scratch.IsFolder("a/b"));
  std::filesystem::remove(scratch.Native() / "a" / "b");
  made.Create(scratch.Module("a\\b"));
  EXPECT_FALSE(scratch.Exists("a/b"));
  made.Create(scratch.Module("a\\c"));
  EXPECT_TRUE(scratch.IsFolder("a/c"));
  CFolderPathOnce next;
  next.Create(scratch.Module("a\\b"));
  EXPECT_TRUE(scratch.IsFolder("a/b"));
}

}  // namespace
