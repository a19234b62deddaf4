#include <gtest/gtest.h>

#include <memory>

#include "codegen/test_text.h"
#include "extension/extension.h"

namespace {

const char kHiddenRow[] = "#$ID$ .thumbnails\r\n{\r\n   display: none;\r\n}\r\n";

// The arrow group for a size and an offset, as the main style sheet writes its arrow rules.
std::string ArrowRules(const char* size, const char* offset) {
  return CrLfLines({"#$ID$ .prev,", "#$ID$ .next", "{"}) + "   font-size: " + size + "px;\r\n" + "   left: " + offset +
         "%;\r\n" + CrLfLines({"}", "#$ID$ .next ", "{", "   left: auto;"}) + "   right: " + offset + "%;\r\n" +
         CrLfLines({"}"});
}

class BreakpointCssTest : public ::testing::Test {
 protected:
  void AddImages(int count) {
    for (int i = 0; i < count; ++i) ext->m_arrImages.Add(u"a.jpg|||");
  }
  std::string Css(int breakpoint) { return Utf8(ext->GetBreakPointCSS(0, 0, breakpoint, 0)); }
  std::unique_ptr<CQuillsiteExtension> ext{new CQuillsiteExtension};
};

TEST_F(BreakpointCssTest, DefaultEntryGivesTitleAndArrowRules) {
  AddImages(3);
  ASSERT_EQ(Utf8(ext->m_mapBreakpoints[u"-1"]), "10|32|5|");
  EXPECT_EQ(Css(-1), CrLfLines({
                         "#$ID$ .title",
                         "{",
                         "   font-size: 13px;",
                         "   padding: 0px;",
                         "}",
                         "#$ID$ .prev,",
                         "#$ID$ .next",
                         "{",
                         "   font-size: 32px;",
                         "   left: 5%;",
                         "}",
                         "#$ID$ .next ",
                         "{",
                         "   left: auto;",
                         "   right: 5%;",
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
  ext->m_mapBreakpoints[u"1"] = u"0|32|5|";
  EXPECT_EQ(Css(1), ArrowRules("32", "5"));

  ext->m_bResponsiveCaption = 0;
  EXPECT_EQ(Css(-1), ArrowRules("32", "5"));
  ext->m_bResponsiveCaption = 5;  // any non-zero value allows it
  EXPECT_EQ(Css(-1), "#$ID$ .title\r\n{\r\n   font-size: 13px;\r\n   padding: 0px;\r\n}\r\n" + ArrowRules("32", "5"));
}

// The title padding comes from a fifth position, which entries written
// elsewhere may carry; the fourth is never read.
TEST_F(BreakpointCssTest, TitlePaddingFromTheFifthPosition) {
  ext->m_mapBreakpoints[u"2"] = u"7|33|4|12|3";
  EXPECT_EQ(Css(2), "#$ID$ .title\r\n{\r\n   font-size: 9.3px;\r\n   padding: 3px;\r\n}\r\n" + ArrowRules("33", "4"));
}

// Found entries always give the arrow group, whatever their numbers; the
// image count changes nothing.
TEST_F(BreakpointCssTest, ArrowNumbersReadLikeWtoi) {
  const struct {
    const char16_t* entry;
    const char* size;
    const char* offset;
  } cases[] = {
      {u"10|32|5|", "32", "5"},
      {u"10| 20px|-3|", "20", "-3"},
      {u"10|+8|", "8", "0"},       // a missing offset reads as 0
      {u"10||5|", "0", "5"},       // so does an empty size
      {u"10|0|0|", "0", "0"},
      {u"10|x|7y|", "0", "7"},
      {u"0|2147483647|-2147483648|", "2147483647", "-2147483648"},
      {u"", "0", "0"},             // an empty entry is still an entry
  };
  for (int images : {0, 4}) {
    ext->m_arrImages.RemoveAll();
    AddImages(images);
    for (const auto& c : cases) {
      ext->m_mapBreakpoints[u"3"] = c.entry;
      const std::string css = Css(3);
      const std::string arrows = ArrowRules(c.size, c.offset);
      ASSERT_GE(css.size(), arrows.size()) << Utf8(CString(c.entry));
      EXPECT_EQ(css.substr(css.size() - arrows.size()), arrows) << Utf8(CString(c.entry));
      EXPECT_EQ(css.find(".thumbnails"), std::string::npos) << Utf8(CString(c.entry));
    }
  }
}

}  // namespace
