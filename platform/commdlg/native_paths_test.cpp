/*
 * Checks the path functions on literal strings, with no folder made on disk: joining typed text to
 * a folder, collapsing dots and slashes, and splitting a path into parent, last part and chain.
 * The current folder depends on where the test runs, so it is tested just for being absolute.
 */
#include "platform/commdlg/native_paths.h"

#include <gtest/gtest.h>

namespace {

using namespace qs::commdlg;

TEST(NativePathsTest, NormalizeAndResolve) {
  const struct {
    const char* folder;
    const char* typed;
    const char* resolved;
  } cases[] = {
      {"/tmp/pics", "beach.jpg", "/tmp/pics/beach.jpg"},
      {"/tmp/pics", "/etc//hosts", "/etc/hosts"},
      {"/tmp/pics", "..", "/tmp"},
      {"/tmp/pics", "../../../..", "/"},          // above the root stays at the root
      {"/tmp/pics", "./a/./b/", "/tmp/pics/a/b"},
      {"/", "x", "/x"},
      {"/tmp", "", "/tmp"},
  };
  // The rows have no names, so a failure prints the folder and the typed text behind it.
  for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.folder, c.typed), c.resolved) << c.folder << " + " << c.typed;
}

TEST(NativePathsTest, PartsAndChain) {
  EXPECT_EQ(ParentFolder("/tmp/pics"), "/tmp");
  EXPECT_EQ(ParentFolder("/tmp"), "/");
  EXPECT_EQ(ParentFolder("/"), "/");
  EXPECT_EQ(BaseName("/tmp/pics/a.jpg"), "a.jpg");
  EXPECT_EQ(DirName("/tmp/pics/a.jpg"), "/tmp/pics");
  EXPECT_EQ(DirName("/a.jpg"), "/");
  EXPECT_EQ(JoinPath("/", "a"), "/a");
  EXPECT_EQ(JoinPath("/tmp", "a"), "/tmp/a");
  EXPECT_EQ(FolderChain("/tmp/pics/2020"), (std::vector<std::string>{"/", "/tmp", "/tmp/pics", "/tmp/pics/2020"}));
  EXPECT_EQ(FolderChain("/"), std::vector<std::string>{"/"});
  EXPECT_EQ(CurrentFolder().front(), '/');
}

}  // namespace
