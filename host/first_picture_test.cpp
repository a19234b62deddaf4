/*
 * Checks the first picture from markup to finished page: the address taken from a real slideshow
 * object's HTML, the size read from a PNG written for the test, and the preload link and style
 * rule that RenderPage makes of them. The first two tests build their objects with SlideshowWith,
 * while the last fills a SitePage by hand and so does not depend on them.
 */
#include "host/first_picture.h"

#include <gtest/gtest.h>

#include "host/host_paths.h"
#include "host/site_page.h"
#include "host/testing_slideshow.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using qshost_test::SlideshowWith;

TEST(FirstPicture, TheFirstSlidesAddressAsTheMarkupNamesIt) {
  const struct {
    std::vector<CString> records;
    const char* address;  // null: no slide
  } cases[] = {
      {{}, nullptr},  // an empty slideshow has arrows and no slide
      {{CString(u"C:\\photos\\Beach.JPG|C:\\photos\\t.png|Beach|"), CString(u"C:\\b.jpg")}, "images/Beach.JPG"},
      {{CString(u"https://example.org/a.png|C:\\t.jpg|A|")}, "https://example.org/a.png"},
      {{CString(u"C:\\pic$ID$.gif")}, "images/pic$ID$.gif"},
  };
  // The folders must be set before GetHtml is called. The entry "jpg" also covers Beach.JPG, whose
  // name keeps its capitals in the address, while the web address is expected unchanged.
  CStringArray table;
  table.Add(u"jpg|images");
  table.Add(u"gif|images");
  for (const auto& c : cases) {
    auto object = SlideshowWith(c.records);
    object->SetPublishFolders(table);
    const auto address = FirstSlideAddress(object->GetHtml(u""));
    if (c.address == nullptr) {
      EXPECT_FALSE(address);
    } else {
      ASSERT_TRUE(address) << c.address;
      EXPECT_EQ(address->ToUtf8(), c.address);
    }
  }
  // Without a closing quote there is no complete address, so nothing is returned rather than the
  // rest of the text.
  EXPECT_FALSE(FirstSlideAddress(CString(u"<img src=\"cut")));
}

TEST(FirstPicture, SizeFromTheFirstAssetsHeader) {
  // mkdtemp replaces the six X characters in place, so the string must be writable and afterwards
  // holds the real folder name.
  std::string folder = (fs::temp_directory_path() / "first_picture_test.XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string png = folder + "/wide.png";
  {
    FILE* f = std::fopen(png.c_str(), "wb");
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    png_init_io(p, f);
    png_set_IHDR(p, info, 16, 9, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    // One row of 16 pixels at 8 bits of grey is 16 bytes, and the same row is written for all 9
    // lines.
    png_byte row[16] = {};
    for (int y = 0; y < 9; ++y) png_write_row(p, row);
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    std::fclose(f);
  }
  // The second slide names another file, so a size of 16 by 9 shows that the first asset was the
  // one read.
  auto object = SlideshowWith({ToModulePath(png) + u"||Wide|", CString(u"C:\\other.png")});
  auto picture = FindFirstPicture("Show", object->GetHtml(u""), *object);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->elementId, "Show");
  // No publish folders are set here, so the address is the bare file name.
  EXPECT_EQ(picture->address.ToUtf8(), "wide.png");
  ASSERT_TRUE(picture->size);
  EXPECT_EQ(picture->size->width, 16);
  EXPECT_EQ(picture->size->height, 9);

  // A missing file or a web address still preloads, with no size.
  for (const CString& record : {ToModulePath(folder + "/gone.png"), CString(u"http://example.org/x.png")}) {
    object = SlideshowWith({record});
    picture = FindFirstPicture("Show", object->GetHtml(u""), *object);
    ASSERT_TRUE(picture) << record.ToUtf8();
    EXPECT_FALSE(picture->size) << record.ToUtf8();
  }
  object = SlideshowWith({});
  EXPECT_FALSE(FindFirstPicture("Show", object->GetHtml(u""), *object));
  fs::remove_all(folder);
}

TEST(FirstPicture, PreloadedAtTheTopOfTheHeadWithItsBoxKept) {
  SitePage page;
  page.title = "index";
  SlideshowPageCode code;
  code.elementId = "Show";
  code.css = CString(u"#$ID$ .slide img\r\n{\r\n   width: 100%;\r\n}\r\n");
  page.objects = {code};
  // The address still holds "$ID$" here; the rendered link is expected to say aShow.jpg, filled in
  // from the element id.
  page.firstPicture = FirstPicture{"Show", CString(u"images/a$ID$.jpg"), PictureSize{640, 400}};
  std::string html = RenderPage(page);
  const size_t title = html.find("<title>index</title>\r\n");
  const size_t preload =
      html.find("<link rel=\"preload\" as=\"image\" href=\"images/aShow.jpg\" fetchpriority=\"high\">\r\n<style>\r\n");
  const size_t box = html.find("#Show .slide img\r\n{\r\n   width: 100%;\r\n}\r\n"
                               "#Show .slide:first-child img\r\n{\r\n   aspect-ratio: auto 640 / 400;\r\n}\r\n");
  ASSERT_NE(title, std::string::npos) << html;
  // npos is the largest size_t, so a missing preload would still pass the test that the title
  // comes before it. These checks rule that out before the order is compared.
  EXPECT_NE(preload, std::string::npos) << html;
  EXPECT_NE(box, std::string::npos) << html;
  EXPECT_LT(title, preload);
  EXPECT_LT(preload, box);

  // Without a size the link stays and only the aspect-ratio rule goes; without a first picture the
  // link goes too.
  page.firstPicture->size.reset();
  html = RenderPage(page);
  EXPECT_NE(html.find("<link rel=\"preload\""), std::string::npos);
  EXPECT_EQ(html.find("aspect-ratio"), std::string::npos);
  page.firstPicture.reset();
  html = RenderPage(page);
  EXPECT_EQ(html.find("<link"), std::string::npos);
}

}  // namespace
