#include "host/publish_plan.h"

#include "host/testing_slideshow.h"

#include <platform/core/cstring.h>
#include <platform/core/fileops.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The check as a publication makes it, against the source as opened now.
CopyOutcome Check(const PlannedCopy& copy) { return CheckCopy(copy, NamedFile(copy.source, FileKind::kPicture)); }

// Folders come back in lower case although the table says Images. Of the two png rows the later
// one counts, and gif, listed with an empty folder, gives the same answer as an extension that is
// not listed.
TEST(PublishPlan, SubFolderForExtension) {
  const std::vector<std::string> table = {"JPG|Images", "png|pics", "png|later", "gif|"};
  const struct {
    const char* name;
    const char* folder;
  } cases[] = {
      {"Photo.Jpg", "images"}, {"shot.PNG", "later"}, {"anim.gif", ""},    {"noextension", ""},
      {"trailing.", ""},       {"a.b.jpg", "images"}, {"picture.webp", ""},
  };
  const PublishFolders folders(table);
  for (const auto& c : cases) EXPECT_EQ(folders.For(c.name), c.folder) << c.name;
  const PublishFolders hosts(PublishFolderTable());
  EXPECT_EQ(hosts.For("x.webp"), "images");
  EXPECT_EQ(hosts.For("x.jpeg"), "images");
}

TEST(PublishPlan, ListsLocalImagesThenThumbnailsPerRecord) {
  PublishPlan planned("/out", PublishFolderTable());
  // Three records give four copies: the web address is skipped even with its scheme in capitals,
  // yet the thumbnail of that record is still planned, and the empty third thumbnail adds nothing.
  // Backslashes become slashes.
  planned.Add("s1", {CString(u"\\src\\a.png"), CString(u"HTTPS://example.org/b.png"), CString(u"\\src\\c.gif")},
              {CString(u"\\src\\a-t.png"), CString(u"\\src\\b-t.jpg"), CString()});
  const std::vector<PlannedCopy>& plan = planned.Copies();
  ASSERT_EQ(plan.size(), 4u);
  const std::pair<const char*, const char*> expected[] = {{"/src/a.png", "/out/images/a.png"},
                                                          {"/src/a-t.png", "/out/images/a-t.png"},
                                                          {"/src/b-t.jpg", "/out/images/b-t.jpg"},
                                                          {"/src/c.gif", "/out/images/c.gif"}};
  for (size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(plan[i].source, expected[i].first);
    EXPECT_EQ(plan[i].destination, expected[i].second);
    EXPECT_EQ(plan[i].objectId, "s1");
    EXPECT_FALSE(plan[i].superseded);
  }
}

TEST(PublishPlan, SameDestinationTwice) {
  PublishPlan planned("/out", PublishFolderTable());
  const std::vector<PlannedCopy>& plan = planned.Copies();
  // The image doubles as its own thumbnail: one copy.
  planned.Add("s1", {CString(u"\\one\\x.png")}, {CString(u"\\one\\x.png")});
  ASSERT_EQ(plan.size(), 1u);
  // Another slideshow's x.png from elsewhere lands on the same file and wins.
  planned.Add("s2", {CString(u"\\two\\x.png")}, {CString()});
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_TRUE(plan[0].superseded);
  EXPECT_FALSE(plan[1].superseded);
  EXPECT_EQ(Check(plan[0]), CopyOutcome::Superseded);
  // The first file comes back: it supersedes the second in turn, and a
  // name already superseded stays so.
  planned.Add("s3", {CString(u"\\one\\x.png"), CString(u"\\two\\x.png"), CString(u"\\two\\x.png")}, {});
  ASSERT_EQ(plan.size(), 4u);
  EXPECT_TRUE(plan[0].superseded);
  EXPECT_TRUE(plan[1].superseded);
  EXPECT_TRUE(plan[2].superseded);
  EXPECT_FALSE(plan[3].superseded);
  EXPECT_EQ(plan[3].source, "/two/x.png");
  EXPECT_EQ(plan[3].objectId, "s3");
}

// The images are what the object reports as its assets, renamed ones
// included; the thumbnails come from the records.
TEST(PublishPlan, AsksTheObjectForItsAssets) {
  const std::vector<CString> records = {CString(u"\\src\\a.jpg|\\src\\a-t.png|A|"), CString(u"\\src\\b.gif")};
  LoadedModule::ObjectPtr object = qshost_test::SlideshowWith(records);
  // The records still say b.gif for the second image, so /renamed/c.png in the result can only
  // have come from the object.
  object->SetAssetFileName(1, u"\\renamed\\c.png");

  PublishPlan planned("/out", PublishFolderTable());
  planned.AddSlideshow("s", *object, records);
  std::vector<std::pair<std::string, std::string>> copies;
  for (const PlannedCopy& copy : planned.Copies()) copies.emplace_back(copy.source, copy.destination);
  EXPECT_EQ(copies, (std::vector<std::pair<std::string, std::string>>{{"/src/a.jpg", "/out/images/a.jpg"},
                                                                       {"/src/a-t.png", "/out/images/a-t.png"},
                                                                       {"/renamed/c.png", "/out/images/c.png"}}));
}

TEST(PublishPlan, NamesTheModuleWouldNotCopyAreLeftOut) {
  PublishPlan planned("/out", PublishFolderTable());
  // What follows the last backslash, if there is one, is an empty name, "..", and a name that
  // still holds a forward slash; none of them is planned.
  planned.Add("s", {CString(u"\\src\\"), CString(u".."), CString(u"\\src\\a/b.png")}, {});
  EXPECT_TRUE(planned.Copies().empty());
}

// A copy this process made is taken as arrived without a second read, until
// a file changes: then the contents decide again.
TEST(PublishPlan, CheckCopyKnowsThisProcesssCopiesUntilAFileChanges) {
  char pattern[] = "/tmp/publish_plan_test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  std::ofstream(dir / "source.png") << "picture";
  const PlannedCopy copy{(dir / "source.png").string(), (dir / "copy.png").string(), "s", false};
  ASSERT_TRUE(CopyFileW(QsModulePath(CString::FromUtf8(copy.source)), QsModulePath(CString::FromUtf8(copy.destination)),
                        FALSE));
  EXPECT_EQ(Check(copy), CopyOutcome::Copied);
  // The same size and a time of its own: only the contents can tell.
  std::ofstream(dir / "source.png") << "PICTURE";
  const timespec earlier[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, copy.source.c_str(), earlier, 0), 0);
  EXPECT_EQ(Check(copy), CopyOutcome::NotCopied);
  std::ofstream(dir / "copy.png") << "PICTURE";
  EXPECT_EQ(Check(copy), CopyOutcome::Copied);
  fs::remove_all(dir);
}

TEST(PublishPlan, CheckCopyComparesContent) {
  char pattern[] = "/tmp/publish_plan_test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  std::ofstream(dir / "source.png") << "picture";
  PlannedCopy copy{(dir / "source.png").string(), (dir / "copy.png").string(), "s", false};
  EXPECT_EQ(Check(copy), CopyOutcome::NotCopied);
  std::ofstream(dir / "copy.png") << "stale";
  EXPECT_EQ(Check(copy), CopyOutcome::NotCopied);
  std::ofstream(dir / "copy.png") << "picture";
  EXPECT_EQ(Check(copy), CopyOutcome::Copied);
  // Files larger than one comparison piece: a last byte that differs, and a
  // copy cut short, are both caught.
  const std::string big(200 * 1024 + 7, 'x');
  std::ofstream(dir / "source.png", std::ios::binary) << big;
  std::ofstream(dir / "copy.png", std::ios::binary) << big.substr(0, big.size() - 1) << 'y';
  EXPECT_EQ(Check(copy), CopyOutcome::NotCopied);
  std::ofstream(dir / "copy.png", std::ios::binary) << big.substr(0, 64 * 1024);
  EXPECT_EQ(Check(copy), CopyOutcome::NotCopied);
  std::ofstream(dir / "copy.png", std::ios::binary) << big;
  EXPECT_EQ(Check(copy), CopyOutcome::Copied);
  // Exactly one piece long, and empty.
  for (const std::string& content : {big.substr(0, 64 * 1024), std::string()}) {
    std::ofstream(dir / "source.png", std::ios::binary) << content;
    std::ofstream(dir / "copy.png", std::ios::binary) << content;
    EXPECT_EQ(Check(copy), CopyOutcome::Copied) << content.size();
  }
  fs::create_directory(dir / "folder.png");
  EXPECT_EQ(Check(PlannedCopy{copy.source, (dir / "folder.png").string(), "s", false}), CopyOutcome::NotCopied);
  copy.source = (dir / "gone.png").string();
  EXPECT_EQ(Check(copy), CopyOutcome::SourceMissing);
  fs::remove_all(dir);
}

}  // namespace
