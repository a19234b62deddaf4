#include "host/publish_checks.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include <string>
#include <vector>

namespace {

TEST(PublishChecks, WebPicturesAreKnownByTheirFirstBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "PNG"},
      {std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10), "JPEG"},
      {"GIF89a\x01\0", "GIF"},
      {"GIF87a", "GIF"},
      {std::string("RIFF\x24\0\0\0WEBPVP8 ", 16), "WebP"},
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "SVG"},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- drawn -->\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
       "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n<svg width=\"10\">",
       "SVG"},
      {"<s:svg xmlns:s=\"http://www.w3.org/2000/svg\">", "SVG"},
      // Everything else is no picture, whatever its name says.
      {"root:x:0:0:root:/root:/bin/bash\n", ""},
      {"-----BEGIN OPENSSH PRIVATE KEY-----\n", ""},
      {"<html><body><svg/></body></html>", ""},
      {"\x89PNG", ""},
      {std::string("RIFF\x24\0\0\0WAVEfmt ", 16), ""},
      {"", ""},
  };
  for (const auto& [head, format] : cases) EXPECT_EQ(WebPictureFormat(head), format) << head;
}

TEST(PublishChecks, PagePicturesAreReadAsABrowserReadsThem) {
  const std::string html =
      "<!DOCTYPE html><html><head>\r\n"
      "<link rel=\"preload\" as=\"image\" href=\"images/first.jpg\">\r\n"
      "<link rel=\"stylesheet\" href=\"site.css\">\r\n"
      "<style>#x { background: red } /* <img src=\"no.png\"> */</style>\r\n"
      "<script>for (i = 0; i < n; i++) {} var s = '<img src=\"nor.png\">';</script>\r\n"
      "</head><body>\r\n"
      "<!-- <img src=\"commented.png\"> -->\r\n"
      "<img src=\"images/first.jpg\" alt=\"again\">\r\n"
      "<IMG alt='a > b' SRC='images/Tom &amp; Jerry.png'>\r\n"
      "<img src=\"images/sub/evil.png\"><img src=\"images\\back.png\"><img src=\"a%20b.gif?v=2#top\">\r\n"
      "<img src=\"https://example.com/web.jpg\"><img src=\"//cdn.example.com/x.png\"><img src=\"data:image/png;base64,AA\">\r\n"
      "<img src=\"caf&#233;&#x1F600;.png\">\r\n"
      "<picture><source srcset=\"s1.webp 1x, s2.webp 2x\"><img src=\"p.png\"></picture>\r\n"
      "<a href=\"page2.html\">next</a>\r\n"
      "</body></html>\r\n";
  const std::vector<std::string> expected = {"images/first.jpg", "images/Tom & Jerry.png", "images/sub/evil.png",
                                             "images/back.png",  "a b.gif",               "caf\xC3\xA9\xF0\x9F\x98\x80.png", "s1.webp",
                                             "s2.webp",          "p.png"};
  EXPECT_EQ(PagePictureAddresses(html), expected);
}

TEST(PublishChecks, SiteFilesStayInsideTheSite) {
  const std::pair<const char*, const char*> cases[] = {
      {"images/a.png", "/site/images/a.png"},
      {"./images/../b.png", "/site/b.png"},
      {"/top.png", "/site/top.png"},
      {"images//a.png", "/site/images/a.png"},
      {"../outside.png", ""},
      {"images/../../outside.png", ""},
      {"", ""},
  };
  for (const auto& [address, file] : cases) EXPECT_EQ(SiteFileOf(address, "/site"), file) << address;
}

// A picture is in the site when its file there is a regular file; files the
// caller has just found there are taken as they are.
TEST(PublishChecks, PicturesMissingFromSiteAreTheOnesWithNoRegularFile) {
  char pattern[] = "/tmp/qs-site-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string site = pattern;
  ASSERT_EQ(mkdir((site + "/images").c_str(), 0755), 0);
  std::ofstream(site + "/images/here.jpg") << "x";
  ASSERT_EQ(mkdir((site + "/images/folder.jpg").c_str(), 0755), 0);
  const std::string html =
      "<img src=\"images/here.jpg\"><img src=\"images/folder.jpg\"><img src=\"images/gone.jpg\">"
      "<img src=\"images/arrived.jpg\"><img src=\"../outside.jpg\">";
  EXPECT_EQ(PicturesMissingFromSite(html, site),
            (std::vector<std::string>{"images/folder.jpg", "images/gone.jpg", "images/arrived.jpg", "../outside.jpg"}));
  EXPECT_EQ(PicturesMissingFromSite(html, site, {site + "/images/arrived.jpg"}),
            (std::vector<std::string>{"images/folder.jpg", "images/gone.jpg", "../outside.jpg"}));
  ASSERT_EQ(std::system(("rm -rf '" + site + "'").c_str()), 0);
}

}  // namespace
