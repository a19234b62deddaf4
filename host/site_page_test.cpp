/*
 * Builds small pages from a shared sample object, renders them with RenderPage and compares the
 * resulting text, mostly by exact substrings with their CR LF line ends. Order in the document is
 * checked by comparing the offsets at which pieces are found. The last test leaves rendering aside
 * and replaces a real file in a temporary folder.
 */
#include "host/site_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The sample carries $ID$ in markup, script and style, so a part that skipped the replacement
// shows up in the output. The accented letters start as UTF-16 and must come out as UTF-8.
SlideshowPageCode Object(const std::string& id) {
  SlideshowPageCode code;
  code.elementId = id;
  code.width = 480;
  code.html = CString(u"<div id=\"$ID$\">\r\n   <img src=\"images/caf\u00e9.png\" alt=\"T\u00fcr | x\">\r\n</div>\r\n");
  code.header = CString(u"<script type=\"text/javascript\">\r\n   var slideIndex_$ID$ = 1; \r\n</script>\r\n");
  code.css = CString(u"#$ID$ *\r\n{\r\n   box-sizing: border-box;\r\n}\r\n");
  return code;
}

// A missing text fails the test but does not stop it: npos is returned, and as the largest size_t
// it can also upset the order checks that follow.
size_t Position(const std::string& page, const std::string& text) {
  const size_t at = page.find(text);
  EXPECT_NE(at, std::string::npos) << "missing: " << text;
  return at;
}

TEST(SitePage, PageCodeGoesInByteForByteWithTheElementId) {
  SitePage page;
  page.title = "index";
  page.objects = {Object("Lumireel1")};
  const std::string html = RenderPage(page);

  // rfind with start position 0 can match only at the very beginning, so this is a starts-with
  // test.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n", 0), 0u);
  const size_t viewport = Position(html, "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
  const size_t title = Position(html, "<title>index</title>");
  // Matching from <style> to </style> also proves that nothing else is written there when there is
  // no first picture and no breakpoint.
  const size_t css = Position(html, "<style>\r\n#Lumireel1 *\r\n{\r\n   box-sizing: border-box;\r\n}\r\n</style>\r\n");
  const size_t script = Position(html, "<script type=\"text/javascript\">\r\n   var slideIndex_Lumireel1 = 1; \r\n</script>\r\n");
  const size_t headEnd = Position(html, "</head>\r\n<body>\r\n");
  // UTF-8 for the non-ASCII file name and title, nothing escaped.
  const size_t markup = Position(html, "<div id=\"Lumireel1\">\r\n   <img src=\"images/caf\xC3\xA9.png\" alt=\"T\xC3\xBCr | x\">\r\n</div>\r\n");
  EXPECT_LT(viewport, title);
  EXPECT_LT(title, css);
  EXPECT_LT(css, script);
  EXPECT_LT(script, headEnd);
  EXPECT_LT(headEnd, markup);
  EXPECT_EQ(html.find("$ID$"), std::string::npos);
  EXPECT_TRUE(html.ends_with("</div>\r\n</body>\r\n</html>\r\n"));
}

TEST(SitePage, BreakpointRulesAreGroupedWidestFirst) {
  SitePage page;
  page.objects = {Object("a"), Object("b")};
  // Both objects list 480 before 768, so the expected order must come from RenderPage. A 400px
  // window matches both queries, and the 480 rule wins only by standing later. Within a query the
  // rules keep page order, a before b.
  page.objects[0].breakpointCss = {{480, CString(u"#$ID$ .x480\r\n")}, {768, CString(u"#$ID$ .x768\r\n")}};
  page.objects[1].breakpointCss = {{480, CString(u"#$ID$ .x480\r\n")}, {768, CString(u"#$ID$ .x768\r\n")}};
  const std::string html = RenderPage(page);
  EXPECT_NE(html.find("@media (max-width: 768px) {\r\n#a .x768\r\n#b .x768\r\n}\r\n"
                      "@media (max-width: 480px) {\r\n#a .x480\r\n#b .x480\r\n}\r\n</style>"),
            std::string::npos)
      << html;
}

TEST(SitePage, EachObjectGetsItsOwnIdAndBox) {
  SitePage page;
  page.objects = {Object("first"), Object("second")};
  page.objects[1].width = 0;
  // An empty header must add nothing, not even a blank line's worth of script for the second id.
  page.objects[1].header = CString();
  const std::string html = RenderPage(page);
  EXPECT_NE(html.find("var slideIndex_first = 1;"), std::string::npos);
  EXPECT_EQ(html.find("var slideIndex_second"), std::string::npos);
  EXPECT_LT(Position(html, "<div style=\"width: 480px; max-width: 100%; margin: 0 auto 24px;\">\r\n<div id=\"first\">"),
            Position(html, "<div style=\"margin: 0 0 24px;\">\r\n<div id=\"second\">"));
}

TEST(SitePage, TitleAndLanguageAreEscaped) {
  SitePage page;
  page.title = "Tom & Jerry <3";
  page.language = "en\"x";
  const std::string html = RenderPage(page);
  EXPECT_NE(html.find("<title>Tom &amp; Jerry &lt;3</title>"), std::string::npos);
  EXPECT_NE(html.find("<html lang=\"en&quot;x\">"), std::string::npos);
}

TEST(SitePage, DocumentReadyScriptsRunFromOneListener) {
  SitePage page;
  page.objects = {Object("a")};
  // This script has no line end of its own, so the expected text shows the CR LF that is added
  // before the listener closes.
  page.objects[0].documentReady = CString(u"start_$ID$();");
  const std::string html = RenderPage(page);
  EXPECT_NE(html.find("<script>\r\ndocument.addEventListener('DOMContentLoaded', function() {\r\nstart_a();\r\n});\r\n"
                      "</script>\r\n</head>"),
            std::string::npos);
}

TEST(SitePage, WriteFileReplacingLeavesOnlyTheComplete) {
  char pattern[] = "/tmp/site_page_test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  const std::string path = (dir / "index.html").string();
  {
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the replacement starts.
    std::ofstream(path) << "old";
  }
  EXPECT_EQ(WriteFileReplacing(path, "new page"), "");
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new page");
  // One entry in the folder means no temporary file was left beside the page.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::others_read);

  // A missing folder must be reported through the returned text, not by an exception.
  EXPECT_NE(WriteFileReplacing((dir / "no-such-folder" / "index.html").string(), "x"), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
