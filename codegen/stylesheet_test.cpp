/*
 * Checks the style sheet from GetCSS line by line. One test compares the complete text for the
 * default settings; the others change settings, image counts or breakpoints and look at single
 * lines by position. That works because the sheet has 91 lines whatever the settings are.
 * SplitCrLf does the cutting and marks a text that does not end in CR LF. The last test covers the
 * font list that IncludeFonts fills.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "codegen/test_text.h"
#include "extension/extension.h"

namespace {

// The 91 lines with the default settings and three images.
const char* const kDefaultLines[] = {
    "#$ID$ *", "{", "   box-sizing: border-box;", "}",
    "#$ID$", "{", "   font-family: \"Arial\";", "   font-size: 13px;", "   position: relative;", "}",
    "#$ID$ .slide", "{", "   display: none;", "   font-size: 0;", "}",
    "#$ID$ .slide img", "{", "   width: 100%;", "}",
    "#$ID$ .prev,", "#$ID$ .next", "{", "   color: #FFFFFF;", "   cursor: pointer;", "   font-size: 32px;",
    "   font-weight: bold;", "   left: 5%;", "   opacity: 0.7;", "   position: absolute;",
    "   text-decoration: none;", "   top: 40%;", "   transform: translateY(-50%);", "   user-select: none;",
    "   width: auto;", "}",
    "#$ID$ .next ", "{", "   left: auto;", "   right: 5%;", "}",
    "#$ID$ .prev:hover,", "#$ID$ .next:hover ", "{", "   opacity: 1;", "}",
    "#$ID$ .pagination", "{", "   color: #FFFFFF;", "   font-size: 11px;", "   padding: 10px;",
    "   position: absolute;", "   top: 0;", "}",
    "#$ID$ .caption", "{", "   background-color: #000000;", "   color: #FFFFFF;", "   margin: 0;",
    "   padding: 10px;", "   text-align: center;", "}",
    "#$ID$ .title", "{", "   margin: 0;", "   padding: 0;", "}",
    "#$ID$ .thumbnails:after", "{", "   clear: both;", "   content: \"\";", "   display: table;", "}",
    "#$ID$ .thumbnail", "{", "   float: left;", "   width: 33.3333%;", "}",
    "#$ID$ .thumbnail img", "{", "   cursor: pointer;", "   width: 100%;", "}",
    "#$ID$ .image ", "{", "   opacity: 0.6;", "}",
    "#$ID$ .active,", "#$ID$ .image:hover ", "{", "   opacity: 1;", "}",
};

// The result cut at CR LF; a text not ending in CR LF leaves a last piece.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The search sits in the loop condition, and start then skips the two characters of the line
  // end. "a", CR LF, "b" gives "a" and "b<no CR LF>"; an empty text gives no lines.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start) + "<no CR LF>");
  return lines;
}

class StyleSheetTest : public ::testing::Test {
 protected:
  void AddImages(int count) {
    // The records can all be equal, because the style sheet depends on how many there are and not
    // on what they hold. New ones are added to those already in the list.
    for (int i = 0; i < count; ++i) ext->m_arrImages.Add(u"C:\\p\\a.jpg|||");
  }
  // Generates the sheet anew on each call, so a setting changed in between shows up.
  std::vector<std::string> Lines() { return SplitCrLf(Utf8(ext->GetCSS())); }
  std::unique_ptr<CQuillsiteExtension> ext{new CQuillsiteExtension};
};

TEST_F(StyleSheetTest, DefaultsWithThreeImages) {
  AddImages(3);
  const std::string css = Utf8(ext->GetCSS());
  std::string expected;
  for (const char* line : kDefaultLines) expected += std::string(line) + "\r\n";
  EXPECT_EQ(css, expected);
  // The other tests index into the split lines, so the count they rely on is confirmed here as
  // well.
  EXPECT_EQ(SplitCrLf(css).size(), 91u);
}

TEST_F(StyleSheetTest, EverySettingReachesItsLine) {
  // Eight images give a width of 12.5%. The values below differ from the defaults, so a line that
  // ignored its setting would fail.
  AddImages(8);
  ext->m_strFontFamily = u"Times New Roman";
  ext->m_nCaptionFontSize = 7;
  ext->m_clrNavigation = RGB(0x12, 0x34, 0x56);
  ext->m_nNavSize = 40;
  ext->m_nNavOffsetX = -3;
  ext->m_nNavOffsetY = 55;
  ext->m_clrPagination = RGB(0xAA, 0xBB, 0xCC);
  // This size does not come out in proportion: the expected line reads 12px.
  ext->m_nPaginationFontSize = 200;
  ext->m_nPaginationPadding = 4;
  ext->m_clrCaptionBack = RGB(1, 2, 3);
  ext->m_clrCaptionText = RGB(0xFE, 0xDC, 0xBA);
  ext->m_nCaptionPadding = 0;
  ext->m_nCaptionAlign = 2;
  const auto lines = Lines();
  // Stops the test before a shorter result could be indexed past its end.
  ASSERT_EQ(lines.size(), 91u);
  const struct {
    int line;  // counted from 1
    const char* text;
  } cases[] = {
      {7, "   font-family: \"Times New Roman\";"}, {8, "   font-size: 9.3px;"},
      {23, "   color: #123456;"},                  {25, "   font-size: 40px;"},
      {27, "   left: -3%;"},                       {31, "   top: 55%;"},
      {39, "   right: -3%;"},                      {48, "   color: #AABBCC;"},
      {49, "   font-size: 12px;"},                 {50, "   padding: 4px;"},
      {56, "   background-color: #010203;"},       {57, "   color: #FEDCBA;"},
      {59, "   padding: 0px;"},                    {60, "   text-align: right;"},
      {76, "   width: 12.5%;"},
  };
  for (const auto& c : cases) EXPECT_EQ(lines[c.line - 1], c.text) << "line " << c.line;
}

TEST_F(StyleSheetTest, CaptionAlignment) {
  const struct {
    int align;
    const char* line;
  } cases[] = {{0, "   text-align: left;"}, {1, "   text-align: center;"}, {2, "   text-align: right;"},
               {5, "   text-align: center;"}, {-1, "   text-align: center;"}, {7, "   text-align: center;"}};
  for (const auto& c : cases) {
    ext->m_nCaptionAlign = c.align;
    EXPECT_EQ(Lines().at(59), c.line) << c.align;
  }
}

TEST_F(StyleSheetTest, ThumbnailWidthByImageCount) {
  const struct {
    int images;
    const char* line;
  } cases[] = {{0, "   width: %;"},  {1, "   width: 100%;"},     {3, "   width: 33.3333%;"},
               {4, "   width: 25%;"}, {6, "   width: 16.6667%;"}, {8, "   width: 12.5%;"}};
  for (const auto& c : cases) {
    // AddImages only appends, so without this the counts would add up: the second case would have
    // 1 image, but the third would have 4 instead of 3.
    ext->m_arrImages.RemoveAll();
    AddImages(c.images);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 91u) << c.images;  // complete, also with no images
    EXPECT_EQ(lines[75], c.line) << c.images;
  }
}

TEST_F(StyleSheetTest, LinesShowTheBreakpointLoadedLast) {
  // The key is the breakpoint width as text. The first three fields are seen below as the caption
  // size (12 points become 16px), the arrow size (20px) and the horizontal offset (9%).
  ext->m_mapBreakpoints[u"768"] = u"12|20|9|";
  // Loading writes into the same members that GetCSS reads, so it has to come before the sheet is
  // generated.
  ext->LoadBreakpointData(768, 0);
  auto lines = Lines();
  EXPECT_EQ(lines.at(7), "   font-size: 16px;");
  EXPECT_EQ(lines.at(24), "   font-size: 20px;");
  EXPECT_EQ(lines.at(26), "   left: 9%;");
  EXPECT_EQ(lines.at(38), "   right: 9%;");
  // Loading -1 brings back the values from before the breakpoint, so its sizes do not stick.
  ext->LoadBreakpointData(-1, 0);
  lines = Lines();
  EXPECT_EQ(lines.at(7), "   font-size: 13px;");
  EXPECT_EQ(lines.at(24), "   font-size: 32px;");
  EXPECT_EQ(lines.at(26), "   left: 5%;");
}

TEST_F(StyleSheetTest, IncludeFontsAddsTheFamilyOnce) {
  CStringArray fonts;
  fonts.Add(u"Verdana");
  fonts.Add(u"arial");
  ext->IncludeFonts(fonts);
  ext->IncludeFonts(fonts);
  // "arial" and "Arial" count as different names, so the first call adds one entry; the second
  // call finds it and adds nothing.
  ASSERT_EQ(fonts.GetSize(), 3);
  EXPECT_EQ(Utf8(fonts[0]), "Verdana");
  EXPECT_EQ(Utf8(fonts[2]), "Arial");

  // An empty family name is treated like any other: it is added once and then recognised.
  ext->m_strFontFamily.Empty();
  ext->IncludeFonts(fonts);
  ext->IncludeFonts(fonts);
  ASSERT_EQ(fonts.GetSize(), 4);
  EXPECT_TRUE(fonts[3].IsEmpty());
}

}  // namespace
