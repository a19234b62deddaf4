/*
 * Runs CopyFiles against real files in a scratch folder and checks what lands on disk. The fixture
 * writes the sources and sets the extension-to-folder table; each test then adds image records,
 * usually sets a root folder, calls CopyFiles and reads the results back. The publish root must be
 * set before the copy, since otherwise the first argument serves as the destination. Copy failures
 * show only in the files, as the result stays 1.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "publish/testing_extension.h"

namespace {

namespace fs = std::filesystem;

class CopyFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.Write("src/Beach.JPG", "beach");
    scratch.Write("src/thumb.png", "thumb");
    scratch.Write("src/anim.gif", "anim");
    // Same name as the file in src but different content, so a test can tell which one was copied.
    scratch.Write("other/Beach.JPG", "other beach");
    CStringArray table;
    table.Add(u"jpg|images");
    table.Add(u"png|thumbs");
    // There is no gif entry, so anim.gif exercises the case without a sub-folder.
    ext->SetPublishFolders(table);
  }
  CString Source(const char* name) { return scratch.Module("src\\") + CString::FromUtf8(name); }
  void AddRecord(const CString& image, const CString& thumbnail) {
    // Fields are separated by "|": image, thumbnail, title, text. An empty thumbnail leaves its
    // field in place.
    ext->m_arrImages.Add(image + u"|" + thumbnail + u"|Title|Text");
  }
  // Every file below the scratch folder, relative and with "/".
  std::vector<std::string> Files() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.Native())) {
      // Folders are left out, so an empty folder made by a copy would not show in the list.
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), scratch.Native()).string());
    }
    // Directory iteration has no specified order; sorting makes lists comparable.
    std::sort(files.begin(), files.end());
    return files;
  }

  ScratchFolder scratch;
  std::unique_ptr<CQuillsiteExtension> ext{new CQuillsiteExtension};
};

TEST_F(CopyFilesTest, LocalFilesGoToTheirExtensionsFolder) {
  AddRecord(Source("Beach.JPG"), Source("thumb.png"));
  AddRecord(Source("anim.gif"), u"");  // no table entry: into the root itself
  ext->SetRootFolder(scratch.Module("site\\"));
  EXPECT_EQ(ext->CopyFiles(u"ignored", nullptr), 1);
  EXPECT_EQ(scratch.Read("site/images/Beach.JPG"), "beach");
  EXPECT_EQ(scratch.Read("site/thumbs/thumb.png"), "thumb");
  EXPECT_EQ(scratch.Read("site/anim.gif"), "anim");
  EXPECT_EQ(scratch.Read("src/Beach.JPG"), "beach");  // sources stay
}

TEST_F(CopyFilesTest, WebAddressesAreNotCopied) {
  // The upper-case scheme shows that case does not matter, and the local thumbnail of the same
  // record is still copied.
  AddRecord(u"HTTPS://example.com\\Beach.JPG", Source("thumb.png"));
  ext->SetRootFolder(scratch.Module("site\\"));
  ext->CopyFiles(nullptr, nullptr);
  EXPECT_FALSE(scratch.Exists("site/images"));
  EXPECT_EQ(scratch.Read("site/thumbs/thumb.png"), "thumb");
}

TEST_F(CopyFilesTest, LaterRecordOverwritesASameNamedFile) {
  AddRecord(Source("Beach.JPG"), u"");
  AddRecord(scratch.Module("other\\Beach.JPG"), u"");
  ext->SetRootFolder(scratch.Module("site\\"));
  ext->CopyFiles(nullptr, nullptr);
  EXPECT_EQ(scratch.Read("site/images/Beach.JPG"), "other beach");
}

TEST_F(CopyFilesTest, FallbackFolderOnlyWithoutRoot) {
  AddRecord(Source("anim.gif"), u"");
  ext->CopyFiles(scratch.Module("fallback\\"), nullptr);
  EXPECT_EQ(scratch.Read("fallback/anim.gif"), "anim");

  ext->SetRootFolder(scratch.Module("root\\"));
  // The record is still there after the first call, so the same file is copied again, now into the
  // root.
  ext->CopyFiles(scratch.Module("unused\\"), nullptr);
  EXPECT_EQ(scratch.Read("root/anim.gif"), "anim");
  EXPECT_FALSE(scratch.Exists("unused"));
}

TEST_F(CopyFilesTest, FailuresAreSkippedAndNotReported) {
  // The missing file comes first, so the copy of anim.gif proves that the loop goes on after a
  // failure.
  AddRecord(Source("missing.gif"), u"");
  AddRecord(Source("anim.gif"), u"");
  ext->SetRootFolder(scratch.Module("site\\"));
  EXPECT_EQ(ext->CopyFiles(nullptr, nullptr), 1);
  EXPECT_EQ(Files(), (std::vector<std::string>{"other/Beach.JPG", "site/anim.gif", "src/Beach.JPG",
                                               "src/anim.gif", "src/thumb.png"}));
}

TEST_F(CopyFilesTest, NameWithoutBackslashIsTheWholeText) {
  // A bare name is resolved against the process's working folder. The destructor restores it
  // before the fixture deletes the scratch folder.
  struct WorkingFolder {
    explicit WorkingFolder(const fs::path& to) : saved(fs::current_path()) { fs::current_path(to); }
    ~WorkingFolder() { fs::current_path(saved); }
    fs::path saved;
  } inSource(scratch.Native() / "src");
  AddRecord(u"anim.gif", u"");
  ext->SetRootFolder(scratch.Module("site\\"));
  ext->CopyFiles(nullptr, nullptr);
  EXPECT_EQ(scratch.Read("site/anim.gif"), "anim");
}

// The name after the last "\" is joined to the publish root; on this system a
// "/" in it, or a bare "." or "..", would reach outside the root.
TEST_F(CopyFilesTest, DestinationNeverLeavesThePublishRoot) {
  // Both "a" folders must exist, or "a/.." would not resolve and the copy would fail for that
  // reason alone.
  scratch.Write("src/a/keep", "");
  scratch.Write("site/top/a/keep", "");
  scratch.Write("escaped.gif", "secret");
  // src\ + "a/../../escaped.gif" names an existing file; root\ + the same
  // name would be site/escaped.gif, beside the root rather than inside it.
  AddRecord(scratch.Module("src\\a/../../escaped.gif"), u"");
  AddRecord(scratch.Module("src\\.."), scratch.Module("src\\."));
  AddRecord(scratch.Module("src\\"), u"");
  ext->SetRootFolder(scratch.Module("site\\top\\"));
  // Taken after all the setup writes, so any difference comes from CopyFiles.
  const auto before = Files();
  EXPECT_EQ(ext->CopyFiles(nullptr, nullptr), 1);
  EXPECT_EQ(Files(), before);
  EXPECT_FALSE(scratch.Exists("site/escaped.gif"));

  // The markup still names the files as recorded.
  EXPECT_NE(ext->GetHtml(nullptr).ToUtf8().find("<img src=\"a/../../escaped.gif\""), std::string::npos);
}

}  // namespace
