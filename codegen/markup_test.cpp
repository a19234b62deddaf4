/*
 * Checks the text of GetHtml for different image lists and publish settings. Each test fills
 * m_arrImages with "|"-separated records, sets the shared folder and the sub-folder table where it
 * needs them, and only then generates the markup, because the addresses are worked out during that
 * call. Short results are compared whole, so indentation and CR LF count too. Longer ones are
 * searched for the fragments that carry the numbering, the addresses and the titles.
 */
#include <gtest/gtest.h>

#include <memory>

#include "codegen/test_text.h"
#include "extension/extension.h"

namespace {

// The test framework builds a new fixture for each test, so images and folders set in one test do
// not reach the next.
class MarkupTest : public ::testing::Test {
 protected:
  std::unique_ptr<CQuillsiteExtension> ext{new CQuillsiteExtension};

  // GetHtml leaves its parameter unnamed and unused, so the argument can be any text.
  std::string Html() { return Utf8(ext->GetHtml(u"ignored")); }

  // The src of the first slide picture.
  std::string FirstSlideSource() {
    const std::string html = Html();
    // Only slide pictures have src as their first attribute; a thumbnail starts with class, so
    // this marker cannot match one.
    const std::string marker = "      <img src=\"";
    const size_t start = html.find(marker);
    // Without a slide the helper returns a text that no expected address equals, and the failure
    // message shows the cause.
    if (start == std::string::npos) return "<no slide>";
    const size_t from = start + marker.size();
    // The address runs up to the next quote: from src="img/a.gif" the result is img/a.gif.
    return html.substr(from, html.find('"', from) - from);
  }
};

TEST_F(MarkupTest, OneImageWithoutThumbnail) {
  // The fields are file, thumbnail, title and description. The thumbnail is empty here, so the row
  // below falls back to the picture itself and images/beach.jpg is expected twice.
  ext->m_arrImages.Add(u"C:\\photos\\beach.jpg||Beach|");
  ext->SetSharedFolder(u"images/");
  EXPECT_EQ(Html(),
            CrLfLines({
                "<div id=\"$ID$\">",
                "   <div class=\"slide\">",
                "      <div class=\"pagination\">1 / 1</div>",
                "      <img src=\"images/beach.jpg\" alt=\"Beach\">",
                "   </div>",
                "   <a class=\"prev\" onclick=\"showSlide_$ID$(slideIndex_$ID$ -= 1, true)\">&#10094;</a>",
                "   <a class=\"next\" onclick=\"showSlide_$ID$(slideIndex_$ID$ += 1, true)\">&#10095;</a>",
                "   <div class=\"caption\">",
                "      <p class=\"title\"></p>",
                "   </div>",
                "   <div class=\"thumbnails\">",
                "      <div class=\"thumbnail\">",
                "         <img class=\"image\" src=\"images/beach.jpg\" "
                "onclick=\"showSlide_$ID$(slideIndex_$ID$ = 1, true)\" alt=\"Beach\">",
                "      </div>",
                "   </div>",
                "</div>",
            }));
  EXPECT_EQ(Utf8(ext->m_arrImages[0]), "C:\\photos\\beach.jpg||Beach|");  // the record keeps the full path
}

// Both loops run zero times, but the container, the arrows, the caption and the empty thumbnail
// row must still be there.
TEST_F(MarkupTest, EmptyList) {
  EXPECT_EQ(Html(),
            CrLfLines({
                "<div id=\"$ID$\">",
                "   <a class=\"prev\" onclick=\"showSlide_$ID$(slideIndex_$ID$ -= 1, true)\">&#10094;</a>",
                "   <a class=\"next\" onclick=\"showSlide_$ID$(slideIndex_$ID$ += 1, true)\">&#10095;</a>",
                "   <div class=\"caption\">",
                "      <p class=\"title\"></p>",
                "   </div>",
                "   <div class=\"thumbnails\">",
                "   </div>",
                "</div>",
            }));
}

TEST_F(MarkupTest, ThumbnailsNumberedFromOneWithTheirOwnFiles) {
  ext->m_arrImages.Add(u"C:\\a\\one.jpg|C:\\t\\one_t.png|One|first");
  ext->m_arrImages.Add(u"C:\\b\\two.jpg|D:\\x\\two_t.png|<b>Two</b>|second");
  ext->SetSharedFolder(u"shared/");
  // Each entry pairs a file extension with a sub-folder. Pictures and thumbnails are looked up
  // separately, so one record can point into two folders. "Images" is expected as "images" in the
  // address.
  CStringArray table;
  table.Add(u"jpg|Images");
  table.Add(u"png|thumbs");
  ext->SetPublishFolders(table);
  const std::string html = Html();
  EXPECT_NE(html.find("      <div class=\"pagination\">1 / 2</div>\r\n"
                      "      <img src=\"shared/images/one.jpg\" alt=\"One\">\r\n"),
            std::string::npos);
  EXPECT_NE(html.find("      <div class=\"pagination\">2 / 2</div>\r\n"
                      "      <img src=\"shared/images/two.jpg\" alt=\"<b>Two</b>\">\r\n"),
            std::string::npos);
  EXPECT_NE(html.find("         <img class=\"image\" src=\"shared/thumbs/one_t.png\" "
                      "onclick=\"showSlide_$ID$(slideIndex_$ID$ = 1, true)\" alt=\"One\">\r\n"),
            std::string::npos);
  EXPECT_NE(html.find("         <img class=\"image\" src=\"shared/thumbs/two_t.png\" "
                      "onclick=\"showSlide_$ID$(slideIndex_$ID$ = 2, true)\" alt=\"<b>Two</b>\">\r\n"),
            std::string::npos);
  EXPECT_EQ(html.find("first"), std::string::npos);  // descriptions never enter the markup
}

TEST_F(MarkupTest, PictureAddresses) {
  CStringArray table;
  // This is the only entry, and it must also match the extension in a.JPG, while the file name
  // keeps its capitals.
  table.Add(u"jpg|pics");
  ext->SetPublishFolders(table);
  const struct {
    const char16_t* shared;
    const char16_t* record;
    const char* src;
  } cases[] = {
      {u"img/", u"C:\\p\\a.JPG|||", "img/pics/a.JPG"},       // sub-folder found by extension
      {u"img/", u"C:\\p\\a.gif|||", "img/a.gif"},            // no sub-folder for .gif
      {u"", u"C:\\p\\a.gif|||", "a.gif"},                    // bare file name
      {u"img", u"a.gif|||", "imga.gif"},                     // no separator is added
      {u"img/", u"https://Example.com/x/b.jpg|||", "https://Example.com/x/b.jpg"},
      {u"img/", u"HTTP://e.com/B.JPG|||", "HTTP://e.com/B.JPG"},
      {u"img/", u"C:\\p/q\\r/s.gif|||", "img/r/s.gif"},      // only "\" cuts the name
      {u"img/", u"C:\\p\\http:x.gif|||", "http:x.gif"},      // a web address once shortened
  };
  for (const auto& c : cases) {
    // One extension serves all the cases. The list is emptied first, since FirstSlideSource would
    // otherwise keep reading the picture of the first case; the folder table stays in place
    // throughout.
    ext->m_arrImages.RemoveAll();
    ext->m_arrImages.Add(c.record);
    ext->SetSharedFolder(c.shared);
    EXPECT_EQ(FirstSlideSource(), c.src) << Utf8(CString(c.record));
  }
}

TEST_F(MarkupTest, MissingFieldsAndRepeatedFiles) {
  // The first record has no separator at all and the second has just one. Fields that are not
  // there must read as empty: the thumbnail falls back to the file and alt stays blank.
  ext->m_arrImages.Add(u"C:\\p\\same.gif");
  ext->m_arrImages.Add(u"D:\\q\\same.gif|");
  const std::string html = Html();
  const std::string slide = "      <img src=\"same.gif\" alt=\"\">\r\n";
  const size_t first = html.find(slide);
  ASSERT_NE(first, std::string::npos);
  // Both paths shorten to same.gif, and equal names must not be merged. Searching from first + 1
  // skips the slide already found, so only a second one satisfies the check.
  EXPECT_NE(html.find(slide, first + 1), std::string::npos);
  // The sources are equal, so the index 2 in onclick is what proves that this is the second
  // thumbnail.
  EXPECT_NE(html.find("<img class=\"image\" src=\"same.gif\" "
                      "onclick=\"showSlide_$ID$(slideIndex_$ID$ = 2, true)\" alt=\"\">"),
            std::string::npos);
}

}  // namespace
