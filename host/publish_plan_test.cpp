#include "host/publish_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(PublishPlan, SubFolderForExtension) {
  const std::vector<std::string> table = {"JPG|Images", "png|pics", "png|later", "gif|"};
  const struct {
    const char* name;
    const char* folder;
  } cases[] = {
      {"Photo.Jpg", "images"}, {"shot.PNG", "later"}, {"anim.gif", ""},    {"noextension", ""},
      {"trailing.", ""},       {"a.b.jpg", "images"}, {"picture.webp", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SubFolderFor(c.name, table), c.folder) << c.name;
  EXPECT_EQ(SubFolderFor("x.webp", PublishFolderTable()), "images");
  EXPECT_EQ(SubFolderFor("x.jpeg", PublishFolderTable()), "images");
}

TEST(PublishPlan, ListsLocalImagesThenThumbnailsPerRecord) {
  std::vector<PlannedCopy> plan;
  PlanCopies(plan, "s1",
             {CString(u"\\src\\a.png"), CString(u"HTTPS://example.org/b.png"), CString(u"\\src\\c.gif")},
             {CString(u"\\src\\a-t.png"), CString(u"\\src\\b-t.jpg"), CString()}, "/out", PublishFolderTable());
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
  std::vector<PlannedCopy> plan;
  // The image doubles as its own thumbnail: one copy.
  PlanCopies(plan, "s1", {CString(u"\\one\\x.png")}, {CString(u"\\one\\x.png")}, "/out", PublishFolderTable());
  ASSERT_EQ(plan.size(), 1u);
  // Another slideshow's x.png from elsewhere lands on the same file and wins.
  PlanCopies(plan, "s2", {CString(u"\\two\\x.png")}, {CString()}, "/out", PublishFolderTable());
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_TRUE(plan[0].superseded);
  EXPECT_FALSE(plan[1].superseded);
  EXPECT_EQ(CheckCopy(plan[0]), CopyOutcome::Superseded);
}

TEST(PublishPlan, NamesTheModuleWouldNotCopyAreLeftOut) {
  std::vector<PlannedCopy> plan;
  PlanCopies(plan, "s", {CString(u"\\src\\"), CString(u"..")}, {}, "/out", PublishFolderTable());
  EXPECT_TRUE(plan.empty());
}

TEST(PublishPlan, CheckCopyComparesContent) {
  char pattern[] = "/tmp/publish_plan_test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  std::ofstream(dir / "source.png") << "picture";
  PlannedCopy copy{(dir / "source.png").string(), (dir / "copy.png").string(), "s", false};
  EXPECT_EQ(CheckCopy(copy), CopyOutcome::NotCopied);
  std::ofstream(dir / "copy.png") << "stale";
  EXPECT_EQ(CheckCopy(copy), CopyOutcome::NotCopied);
  std::ofstream(dir / "copy.png") << "picture";
  EXPECT_EQ(CheckCopy(copy), CopyOutcome::Copied);
  // Files larger than one comparison piece: a last byte that differs, and a
  // copy cut short, are both caught.
  const std::string big(200 * 1024 + 7, 'x');
  std::ofstream(dir / "source.png", std::ios::binary) << big;
  std::ofstream(dir / "copy.png", std::ios::binary) << big.substr(0, big.size() - 1) << 'y';
  EXPECT_EQ(CheckCopy(copy), CopyOutcome::NotCopied);
  std::ofstream(dir / "copy.png", std::ios::binary) << big.substr(0, 64 * 1024);
  EXPECT_EQ(CheckCopy(copy), CopyOutcome::NotCopied);
  std::ofstream(dir / "copy.png", std::ios::binary) << big;
  EXPECT_EQ(CheckCopy(copy), CopyOutcome::Copied);
  copy.source = (dir / "gone.png").string();
  EXPECT_EQ(CheckCopy(copy), CopyOutcome::SourceMissing);
  fs::remove_all(dir);
}

}  // namespace
