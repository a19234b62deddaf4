/*
 * Feeds literal XML to ParseSiteStructure and compares the pages found or the exact refusal text.
 * The tables cover ordinary and malformed input, and the last test scales tag length, attribute
 * count and depth up to sizes that would show recursion or fixed buffers. No file is read here.
 */
#include "host/site_structure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* xml;
  std::vector<SitePageEntry> pages;
};

TEST(SiteStructure, PagesAtAnyDepthWithDecodedAttributes) {
  // A page that contains another comes first, since it is recorded at its start tag: a.html, then
  // b.html. A missing title stays empty, and &#x263A; becomes the three bytes E2 98 BA. <pages>
  // and <Page> yield nothing, as the name must match exactly.
  const Case cases[] = {
      {"<site/>", {}},
      {"<site><page title=\"Home\" url=\"index.html\"/></site>", {{"index.html", "Home"}}},
      {"<?xml version=\"1.0\"?>\r\n<!-- builder -->\n<site>\n <folder><page url = 'a.html' title='A &amp; B'>"
       "<page url=\"b.html\"/></page></folder>\n</site>",
       {{"a.html", "A & B"}, {"b.html", ""}}},
      {"<site><page url=\"x.html\" title=\"caf\xC3\xA9 &#x263A;\"/></site>", {{"x.html", "caf\xC3\xA9 \xE2\x98\xBA"}}},
      {"<site><pages url=\"no.html\"/><Page url=\"no.html\"/></site>", {}},
  };
  for (const Case& c : cases) {
    const SiteStructure site = ParseSiteStructure(c.xml);
    ASSERT_EQ(site.pages.size(), c.pages.size()) << c.xml;
    for (size_t i = 0; i < c.pages.size(); ++i) {
      EXPECT_EQ(site.pages[i].url, c.pages[i].url) << c.xml;
      EXPECT_EQ(site.pages[i].title, c.pages[i].title) << c.xml;
    }
  }
  // Two pages may share a url; both are kept, and FindPage answers with the earlier one.
  const SiteStructure site = ParseSiteStructure("<s><page url=\"a\" title=\"1\"/><page url=\"a\" title=\"2\"/></s>");
  ASSERT_NE(site.FindPage("a"), nullptr);
  EXPECT_EQ(site.FindPage("a")->title, "1");
  EXPECT_EQ(site.FindPage("b"), nullptr);
}

TEST(SiteStructure, TextThatIsNotWellFormedIsRefusedWithItsPlace) {
  // Columns count from 1. In the mismatched case <site> takes 6 characters and the page tag 14, so
  // </site> starts at 21 and its name at 23. The document type is refused at column 13, the
  // opening bracket, before the entity inside is declared.
  const std::pair<const char*, const char*> cases[] = {
      {"", "line 1, column 1: no element found"},
      {"<site><page url=\"a\"></site>", "line 1, column 23: mismatched tag"},
      {"<site>\n<page url=\"a\"", "line 2, column 1: unclosed token"},
      {"<site/><site/>", "line 1, column 8: junk after document element"},
      {"<site a=\"1\" a=\"2\"/>", "line 1, column 13: duplicate attribute"},
      {"<!DOCTYPE s [<!ENTITY a \"aaaa\">]><s>&a;</s>",
       "line 1, column 13: a document type declaration is not accepted in a site structure"},
  };
  for (const auto& [xml, message] : cases) {
    try {
      ParseSiteStructure(xml);
      ADD_FAILURE() << "accepted: " << xml;
    } catch (const SiteStructureError& e) {
      EXPECT_EQ(e.message, message) << xml;
    }
  }
}

// A tag of any length, any number of attributes and any depth: time and
// memory in proportion to the text, no recursion.
TEST(SiteStructure, HugeTagsManyAttributesAndDeepNesting) {
  const std::string longTitle(200000, 'x');
  SiteStructure site = ParseSiteStructure("<site><page url=\"index.html\" title=\"" + longTitle + "\"/></site>");
  ASSERT_EQ(site.pages.size(), 1u);
  EXPECT_EQ(site.pages[0].title, longTitle);

  std::string many = "<site><page url=\"index.html\"";
  // Numbered names keep the attributes distinct, as a repeated one would be refused as a
  // duplicate.
  for (int i = 0; i < 100000; ++i) many += " a" + std::to_string(i) + "=\"\"";
  site = ParseSiteStructure(many + "/></site>");
  ASSERT_EQ(site.pages.size(), 1u);

  std::string deep;
  // The tags come to 1,300,000 bytes, more than one 1 MiB piece, so this also covers a tag split
  // between two XML_Parse calls. Pages without attributes still count.
  for (int i = 0; i < 100000; ++i) deep += "<page>";
  for (int i = 0; i < 100000; ++i) deep += "</page>";
  EXPECT_EQ(ParseSiteStructure(deep).pages.size(), 100000u);
  EXPECT_THROW(ParseSiteStructure("<site><page url=\"a\" " + std::string(50000, 'x')), SiteStructureError);
}

}  // namespace
