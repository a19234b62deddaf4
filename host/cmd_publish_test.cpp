// qshost publish end to end: the built program drives the built module.
#include "host/host_paths.h"
#include "host/project_document.h"
#include "host/slideshow_record.h"

#include "host/qshost_test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

using qshost_test::Outcome;
using qshost_test::ReadFile;

class Publish : public qshost_test::QsHostTest {
 protected:
  void SetUp() override {
    QsHostTest::SetUp();
    fs::create_directories(dir / "pictures");
  }

  std::string Picture(const std::string& name) {
    const fs::path p = dir / "pictures" / name;
    std::ofstream(p, std::ios::binary) << "bytes of " << name;
    return p.string();
  }
};

TEST_F(Publish, WritesThePageAndCopiesEveryPicture) {
  const std::string a = Picture("Beach.PNG"), at = Picture("beach-thumb.png"), b = Picture("hill.jpg");
  ASSERT_EQ(Qshost("new " + project + " --thumbnail " + at + " --title 'Sandy beach' " + a + " --title Hill " + b).status, 0);
  ASSERT_EQ(Qshost("set " + project + " --breakpoint 768 nav-size=40").status, 0);

  const fs::path site = dir / "site";
  const Outcome r = Qshost("publish " + project + " --out " + site.string() + " --breakpoints 480,768");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");

  const std::string page = ReadFile(site / "index.html");
  EXPECT_NE(page.find("<div id=\"Lumireel1\">\r\n"), std::string::npos);
  EXPECT_NE(page.find("<img src=\"images/Beach.PNG\" alt=\"Sandy beach\">"), std::string::npos);
  EXPECT_NE(page.find("src=\"images/beach-thumb.png\" onclick=\"showSlide_Lumireel1(slideIndex_Lumireel1 = 1, true)\""),
            std::string::npos);
  EXPECT_NE(page.find("var slideIndex_Lumireel1 = 1;"), std::string::npos);
  EXPECT_NE(page.find("#Lumireel1 .slide img\r\n"), std::string::npos);
  EXPECT_EQ(page.find("$ID$"), std::string::npos);
  // Breakpoint 768 has its own arrow size, which the breakpoint rules read as the thumbnail size.
  const size_t wide = page.find("@media (max-width: 768px) {\r\n");
  const size_t narrow = page.find("@media (max-width: 480px) {\r\n");
  ASSERT_NE(wide, std::string::npos);
  ASSERT_NE(narrow, std::string::npos);
  EXPECT_LT(wide, narrow);
  EXPECT_NE(page.find("   height: 40px;", wide), std::string::npos);
  EXPECT_NE(page.find("#Lumireel1 .thumbnails\r\n{\r\n   display: none;\r\n}\r\n", narrow), std::string::npos);
  // The default breakpoint is selected again for the main style sheet.
  EXPECT_NE(page.find("   font-size: 32px;"), std::string::npos);

  for (const char* name : {"Beach.PNG", "beach-thumb.png", "hill.jpg"}) {
    EXPECT_EQ(ReadFile(site / "images" / name), std::string("bytes of ") + name) << name;
  }
  EXPECT_NE(r.out.find("wrote " + site.string() + "/index.html\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("copied " + a + " -> " + (site / "images" / "Beach.PNG").string() + "\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("published " + site.string() + "/index.html: 1 slideshow, 3 files copied, fonts: Arial\n"),
            std::string::npos)
      << r.out;
}

TEST_F(Publish, MissingPictureIsNamedAndThePageStillWritten) {
  const std::string a = Picture("a.png");
  const std::string gone = (dir / "pictures" / "gone.png").string();
  ASSERT_EQ(Qshost("new " + project + " " + a + " " + gone).status, 0);
  const fs::path site = dir / "site";
  const Outcome r = Qshost("publish " + project + " --out " + site.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing image " + gone + " (slideshow Lumireel1)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("1 file not published"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(site / "index.html"));
  EXPECT_TRUE(fs::exists(site / "images" / "a.png"));
}

TEST_F(Publish, UnwritableOutputFolderFails) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  std::ofstream(dir / "plain-file") << "x";
  const Outcome r = Qshost("publish " + project + " --out " + (dir / "plain-file" / "site").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot create the output folder"), std::string::npos) << r.err;
}

TEST_F(Publish, BadArgumentsAreUsageErrors) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  for (const std::string& args : std::vector<std::string>{"publish " + project, "publish --out x", "publish " + project + " --out x --breakpoints 768,abc",
                                 "publish " + project + " --out x --breakpoints 0", "publish " + project + " --out x extra",
                                 "publish " + project + " --out x --site-xml " + (dir / "none.xml").string()}) {
    EXPECT_EQ(Qshost(args).status, 2) << args;
  }
}

TEST_F(Publish, TwoSlideshowsOnOnePageKeepTheirOwnIdsAndSettings) {
  const std::string a = Picture("a.png"), b = Picture("b.png");
  ASSERT_EQ(Qshost("new " + project + " " + a).status, 0);
  ProjectDocument doc = ProjectDocument::Load(project);
  SlideshowRecord second;
  second.interval = 0;
  second.images = {ToModulePath(b) + u"||Second|"};
  ProjectObject object{"Other", RECT{0, 400, 320, 640}, second.ToBytes()};
  doc.objects.push_back(object);
  doc.Save(project);

  std::ofstream(dir / "site.xml") << "<site><page title=\"Two shows\" url=\"index.html\"/></site>";
  const fs::path site = dir / "site";
  const Outcome r = Qshost("publish " + project + " --out " + site.string() + " --site-xml " + (dir / "site.xml").string());
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string page = ReadFile(site / "index.html");
  EXPECT_NE(page.find("<title>Two shows</title>"), std::string::npos);
  EXPECT_NE(page.find("<div id=\"Lumireel1\">"), std::string::npos);
  EXPECT_NE(page.find("<div id=\"Other\">"), std::string::npos);
  EXPECT_NE(page.find("showSlide_Lumireel1(++slideIndex_Lumireel1, false)}, 3000);"), std::string::npos);
  EXPECT_EQ(page.find("slideTimer_Other = setInterval"), std::string::npos);
  EXPECT_NE(page.find("<div style=\"width: 320px;"), std::string::npos);
  EXPECT_NE(r.out.find("2 slideshows, 2 files copied"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(site / "images" / "b.png"));
}

TEST_F(Publish, DuplicateOrNonIdentifierElementIdsAreABadDocument) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  const ProjectDocument original = ProjectDocument::Load(project);
  // The id ends script names in the page: anything but an identifier would
  // change the script rather than name it.
  for (const std::string& second : {std::string("Lumireel1"), std::string("x');alert(1);//"), std::string("")}) {
    ProjectDocument doc = original;
    doc.objects.push_back(doc.objects.front());
    doc.objects.back().elementId = second;
    doc.Save(project);
    const Outcome r = Qshost("publish " + project + " --out " + (dir / "site").string());
    EXPECT_EQ(r.status, 2) << second;
    EXPECT_NE(r.err.find("element ids must be unique identifiers"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "site" / "index.html")) << second;
  }
}

}  // namespace
