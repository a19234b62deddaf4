/*
 * Checks how the extension counts, reads and renames the files in its image records, which are
 * "|"-separated strings. The fixture stores one full record and one bare file name, and the tests
 * compare the stored text to see what a call changed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "extension/extension.h"

namespace {

std::string Utf8(const CString& text) { return text.ToUtf8(); }

template <typename Operation>
bool ThrowsInvalidArgument(Operation operation) {
  try {
    operation();
  } catch (CInvalidArgException* e) {
    // MFC exceptions are caught by pointer and released with Delete.
    e->Delete();
    return true;
  }
  return false;
}

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ext->m_arrImages.Add(u"a.jpg|t.jpg|Title|Text");
    ext->m_arrImages.Add(u"C:\\b.png");
  }
  std::unique_ptr<CQuillsiteExtension> ext{new CQuillsiteExtension};
};

TEST_F(AssetsTest, CountAndFileNames) {
  EXPECT_EQ(ext->GetAssetCount(), 2);
  EXPECT_EQ(Utf8(ext->GetAssetFileName(0)), "a.jpg");
  EXPECT_EQ(Utf8(ext->GetAssetFileName(1)), "C:\\b.png");
}

TEST_F(AssetsTest, SetReplacesOnlyTheFile) {
  ext->SetAssetFileName(0, u"renamed.jpg");
  EXPECT_EQ(Utf8(ext->m_arrImages[0]), "renamed.jpg|t.jpg|Title|Text");
  ext->SetAssetFileName(1, u"D:\\c.png");
  EXPECT_EQ(Utf8(ext->m_arrImages[1]), "D:\\c.png|||");  // always four fields afterwards
  ext->SetAssetFileName(1, ext->m_arrImages[1].GetString());  // a name read from the record itself
  // The whole record "D:\c.png|||" becomes the file field, and joining it with three empty fields
  // adds three more bars.
  EXPECT_EQ(Utf8(ext->m_arrImages[1]), "D:\\c.png||||||");
}

TEST_F(AssetsTest, IndexOutsideTheListThrowsAndChangesNothing) {
  // With two records, 2 is the first index past the end.
  for (int index : {-1, 2, 1000}) {
    EXPECT_TRUE(ThrowsInvalidArgument([&] { ext->GetAssetFileName(index); })) << index;
    EXPECT_TRUE(ThrowsInvalidArgument([&] { ext->SetAssetFileName(index, u"x"); })) << index;
  }
  EXPECT_EQ(ext->GetAssetCount(), 2);
  EXPECT_EQ(Utf8(ext->m_arrImages[0]), "a.jpg|t.jpg|Title|Text");
  EXPECT_EQ(Utf8(ext->m_arrImages[1]), "C:\\b.png");
}

}  // namespace
