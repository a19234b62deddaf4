#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "codegen/test_text.h"
#include "extension/extension.h"

namespace {

const char kHiddenRow[] = "#$ID$ .thumbnails\r\n{\r\n   display: none;\r\n}\r\n";

class BreakpointCssTest : public ::testing::Test {
 protected:
  void AddImages(int count) {
    for (int i = 0; i < count; ++i) ext->m_arrImages.Add(u"a.jpg|||");
  }
  std::string Css(int breakpoint) { return Utf8(ext->GetBreakPointCSS(0, 0, breakpoint, 0)); }
  std::unique_ptr<CQuillsiteExtension> ext{new CQuillsiteExtension};
};

TEST_F(BreakpointCssTest, DefaultEntryWithThreeImages) {
  AddImages(3);
  ASSERT_EQ(Utf8(ext->m_mapBreakpoints[u"-1"]), "10|32|5|");
  EXPECT_EQ(Css(-1), CrLfLines({
                         "#$ID$ .title",
                         "{",
                         "   font-size: 13px;",
                         "   padding: 0px;",
                         "}",
                         "#$ID$ .thumbnails",
                         "{",
                         "   bottom: 0px;",
                         "   margin-left: -55px;",
                         "}",
                         "#$ID$ .thumbnails a",
                         "{",
                         "   height: 32px;",
                         "   margin: 2px 2px;",
                         "   width: 32px;",
                         "}",
                     }));
}

TEST_F(BreakpointCssTest, NoEntryGivesOnlyTheHiddenRow) {
  AddImages(3);
  EXPECT_EQ(Css(768), kHiddenRow);
  ext->m_mapBreakpoints[u"0768"] = u"10|32|5|";  // keys are exact decimal texts
  EXPECT_EQ(Css(768), kHiddenRow);
  ext->m_mapBreakpoints.RemoveAll();
  EXPECT_EQ(Css(-1), kHiddenRow);
}

TEST_F(BreakpointCssTest, OnlyTheThirdArgumentMatters) {
  AddImages(2);
  ext->m_mapBreakpoints[u"480"] = u"12|40|6|";
  const CString expected = ext->GetBreakPointCSS(0, 0, 480, 0);
  EXPECT_EQ(Utf8(ext->GetBreakPointCSS(1024, -7, 480, 99)), Utf8(expected));
  EXPECT_EQ(Utf8(ext->GetBreakPointCSS(480, 480, -1, 480)), Utf8(ext->GetBreakPointCSS(0, 0, -1, 0)));
  EXPECT_NE(Utf8(ext->GetBreakPointCSS(0, 0, -1, 0)), Utf8(expected));
}

TEST_F(BreakpointCssTest, TitleRuleNeedsResponsiveCaptionAndASize) {
  AddImages(1);
  const std::string thumbnailRules = CrLfLines({
      "#$ID$ .thumbnails",
      "{",
      "   bottom: 0px;",
      "   margin-left: -18px;",
      "}",
      "#$ID$ .thumbnails a",
      "{",
      "   height: 32px;",
      "   margin: 2px 2px;",
      "   width: 32px;",
      "}",
  });
  ext->m_mapBreakpoints[u"1"] = u"0|32|5|";
  EXPECT_EQ(Css(1), thumbnailRules);

  ext->m_bResponsiveCaption = 0;
  EXPECT_EQ(Css(-1), thumbnailRules);
  ext->m_bResponsiveCaption = 5;  // any non-zero value allows it
  EXPECT_EQ(Css(-1), "#$ID$ .title\r\n{\r\n   font-size: 13px;\r\n   padding: 0px;\r\n}\r\n" + thumbnailRules);
}

TEST_F(BreakpointCssTest, AllFiveFieldsAndTruncation) {
  AddImages(3);
  ext->m_mapBreakpoints[u"2"] = u"7|33|4|12|3";
  EXPECT_EQ(Css(2), CrLfLines({
                        "#$ID$ .title",
                        "{",
                        "   font-size: 9.3px;",
                        "   padding: 3px;",
                        "}",
                        "#$ID$ .thumbnails",
                        "{",
                        "   bottom: 12px;",
                        "   margin-left: -55px;",  // (33 + 4) * 3 / 2 = 111 / 2
                        "}",
                        "#$ID$ .thumbnails a",
                        "{",
                        "   height: 33px;",
                        "   margin: 2px 2px;",
                        "   width: 33px;",
                        "}",
                    }));
}

TEST_F(BreakpointCssTest, NumbersReadLikeWtoi) {
  AddImages(1);
  const struct {
    const char16_t* entry;
    const char* expected;  // a piece of the result
  } cases[] = {
      {u"x|32|5|", "#$ID$ .thumbnails\r\n{\r\n   bottom: 0px;"},  // no title rule: "x" reads as 0
      {u"10| 20px|-3|", "   height: 20px;\r\n   margin: 2px -1px;"},
      {u"10|+8|", "   margin-left: -4px;"},
      {u"10||5|", kHiddenRow},                                      // an empty size hides the row
      {u"10|-10|2|", "   margin-left: --4px;"},                     // the minus sign is fixed text
  };
  for (const auto& c : cases) {
    ext->m_mapBreakpoints[u"3"] = c.entry;
    EXPECT_NE(Css(3).find(c.expected), std::string::npos) << Utf8(CString(c.entry)) << "\n" << Css(3);
  }
}

TEST_F(BreakpointCssTest, NoImagesGivesZeroMargin) {
  EXPECT_NE(Css(-1).find("   margin-left: -0px;\r\n"), std::string::npos);
}

TEST_F(BreakpointCssTest, HugeNumbersWrapLikeThirtyTwoBitArithmetic) {
  AddImages(2);
  ext->m_mapBreakpoints[u"4"] = u"10|2147483647|1|";
  // (INT_MAX + 1) * 2 wraps to 0 in 32 bits.
  EXPECT_NE(Css(4).find("   margin-left: -0px;\r\n"), std::string::npos);
  ext->m_mapBreakpoints[u"4"] = u"10|2147483647|0|";
  // INT_MAX * 2 wraps to -2; halved, -1.
  EXPECT_NE(Css(4).find("   margin-left: --1px;\r\n"), std::string::npos);
}

}  // namespace
