// qshost publish end to end: the built program drives the built module.
#include "host/host_paths.h"
#include "host/project_document.h"
#include "host/slideshow_record.h"

#include "host/qshost_test_support.h"
#include "host/test_pictures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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

  // A picture in the format of its extension, a pixel large, with some
  // bytes of its own after its end (which readers of the format skip).
  static std::string PictureBytes(const std::string& name) {
    const std::string extension = fs::path(name).extension().string();
    const bool jpeg = extension == ".jpg" || extension == ".JPG" || extension == ".jpeg";
    const test_pictures::Image pixel = test_pictures::Bands(1, 1, {test_pictures::kRed});
    void* data = nullptr;
    size_t size = 0;
    if (jpeg) vips_jpegsave_buffer(pixel.get(), &data, &size, "strip", TRUE, nullptr);
    else vips_pngsave_buffer(pixel.get(), &data, &size, "strip", TRUE, nullptr);
    const std::string bytes(static_cast<const char*>(data), size);
    g_free(data);
    return bytes + "bytes of " + name;
  }
  std::string Picture(const std::string& name) {
    const fs::path p = dir / "pictures" / name;
    std::ofstream(p, std::ios::binary) << PictureBytes(name);
    return p.string();
  }
};

TEST_F(Publish, WritesThePageAndCopiesEveryPicture) {
  const std::string a = Picture("Beach.PNG"), at = Picture("beach-thumb.png"), b = Picture("hill.jpg");
  ASSERT_EQ(Qshost("new " + project + " --thumbnail " + at + " --title 'Sandy beach' " + a + " --title Hill " + b).status, 0);
  ASSERT_EQ(Qshost("set " + project + " --breakpoint 768 nav-size=40").status, 0);

  const fs::path site = dir / "site";
  const Outcome r = Qshost("publish --pictures original " + project + " --out " + site.string() + " --breakpoints 480,768");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // 480 is named but not stored: the page hides the thumbnails there, and says so.
  EXPECT_EQ(r.err,
            "qshost publish: warning: 'Lumireel1': stores no entry for breakpoint 480, so the fixed rule of that "
            "breakpoint hides its thumbnail row below 480 px\n");

  const std::string page = ReadFile(site / "index.html");
  EXPECT_NE(page.find("<div id=\"Lumireel1\">\r\n"), std::string::npos);
  EXPECT_NE(page.find("<img src=\"images/Beach.PNG\" alt=\"Sandy beach\">"), std::string::npos);
  EXPECT_NE(page.find("src=\"images/beach-thumb.png\" onclick=\"showSlide_Lumireel1(slideIndex_Lumireel1 = 1, true)\""),
            std::string::npos);
  EXPECT_NE(page.find("var slideIndex_Lumireel1 = 1;"), std::string::npos);
  EXPECT_NE(page.find("#Lumireel1 .slide img\r\n"), std::string::npos);
  EXPECT_EQ(page.find("$ID$"), std::string::npos);
  // Breakpoint 768 has its own arrow size, which its rules give the arrows.
  const size_t wide = page.find("@media (max-width: 768px) {\r\n");
  const size_t narrow = page.find("@media (max-width: 480px) {\r\n");
  ASSERT_NE(wide, std::string::npos);
  ASSERT_NE(narrow, std::string::npos);
  EXPECT_LT(wide, narrow);
  EXPECT_NE(page.find("#Lumireel1 .next\r\n{\r\n   font-size: 40px;", wide), std::string::npos);
  EXPECT_NE(page.find("#Lumireel1 .thumbnails\r\n{\r\n   display: none;\r\n}\r\n", narrow), std::string::npos);
  // The default breakpoint is selected again for the main style sheet.
  EXPECT_NE(page.find("   font-size: 32px;"), std::string::npos);

  for (const char* name : {"Beach.PNG", "beach-thumb.png", "hill.jpg"}) {
    EXPECT_EQ(ReadFile(site / "images" / name), PictureBytes(name)) << name;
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
  const Outcome r = Qshost("publish --pictures original " + project + " --out " + site.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("qshost publish: '" + gone + "': missing image (slideshow 'Lumireel1')\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("1 file not published"), std::string::npos) << r.err;
  // A publication that fails says so last, and not that it was published.
  EXPECT_EQ(r.out.find("published"), std::string::npos) << r.out;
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
  const Outcome r = Qshost("publish --pictures original " + project + " --out " + site.string() + " --site-xml " + (dir / "site.xml").string());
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

// A real XML reader: a page tag of any length is read, and text that is not
// XML is refused with its place before anything is written.
TEST_F(Publish, SiteStructureOfAnyLengthIsReadOrRefusedWithItsPlace) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  const std::string padding(60000, ' ');
  std::ofstream(dir / "long.xml") << "<site><page" << padding << "url=\"index.html\" title=\"Tom &amp; Jerry\"" << padding
                                  << "/></site>";
  const fs::path site = dir / "site";
  Outcome r = Qshost("publish " + project + " --out " + site.string() + " --site-xml " + (dir / "long.xml").string());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(ReadFile(site / "index.html").find("<title>Tom &amp; Jerry</title>"), std::string::npos);

  fs::remove_all(site);
  std::ofstream(dir / "open.xml") << "<site><page url=\"index.html\" " << std::string(60000, 'x');
  r = Qshost("publish " + project + " --out " + site.string() + " --site-xml " + (dir / "open.xml").string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find((dir / "open.xml").string() + "': line 1, column "), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(site / "index.html"));
}

// A received document may name any path. Only regular files are read (a
// device would fill the disk, a FIFO hang the publication) and only web
// pictures published, unless --any-file says otherwise; a refused source
// stops the publication before anything is written.
TEST_F(Publish, OnlyRegularFilesThatArePicturesArePublished) {
  const std::string good = Picture("good.png");
  const fs::path secret = dir / "pictures" / "id_rsa.png";
  std::ofstream(secret) << "-----BEGIN OPENSSH PRIVATE KEY-----\n";
  std::ofstream(dir / "pictures" / "drawing.svg") << "<?xml version=\"1.0\"?>\n<!-- art -->\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
  // Its root element only after a long comment: past the first bytes read.
  std::ofstream(dir / "pictures" / "long.svg") << "<?xml version=\"1.0\"?>\n<!-- " + std::string(20000, 'x') +
                                                    " -->\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
  ASSERT_EQ(mkfifo((dir / "pictures" / "fifo.png").c_str(), 0644), 0);
  const fs::path site = dir / "site";
  struct Case {
    std::vector<std::string> images;
    std::string options;
    int status;
    std::vector<std::string> named;
  } cases[] = {
      {{"/dev/zero"}, "", 1, {"'/dev/zero': is a character device, not a regular file (slideshow 'Lumireel1')"}},
      {{(dir / "pictures" / "fifo.png").string()}, " --any-file", 1,
       {(dir / "pictures" / "fifo.png").string() + "': is a FIFO (named pipe), not a regular file"}},
      {{good, secret.string()}, "", 1,
       {secret.string() + "': not a web picture (PNG, JPEG, GIF, WebP or SVG)", "1 file refused; nothing was published (--any-file"}},
      {{good, "/etc/passwd"}, "", 1, {"'/etc/passwd': not a web picture (PNG, JPEG, GIF, WebP or SVG)"}},
      {{good, (dir / "pictures" / "drawing.svg").string()}, "", 0, {}},
      {{good, (dir / "pictures" / "long.svg").string()}, "", 0, {}},
      {{good, secret.string()}, " --any-file", 0, {}},
  };
  for (const Case& c : cases) {
    std::string images;
    for (const std::string& image : c.images) images += " '" + image + "'";
    ASSERT_EQ(Qshost("new --force " + project + images).status, 0);
    fs::remove_all(site);
    const Outcome r = Qshost("publish --pictures original " + project + " --out " + site.string() + c.options);
    EXPECT_EQ(r.status, c.status) << images << c.options << ": " << r.err;
    for (const std::string& line : c.named) EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
    EXPECT_EQ(fs::exists(site), c.status == 0) << images << c.options;
  }
  EXPECT_EQ(ReadFile(site / "images" / "id_rsa.png"), ReadFile(secret));

  // A regular file whose content never ends, even with --any-file: refused
  // before anything is written, rather than filling the disk.
  if (access("/proc/self/pagemap", R_OK) == 0) {
    ASSERT_EQ(Qshost("new --force " + project + " /proc/self/pagemap").status, 0);
    fs::remove_all(site);
    const Outcome r = Qshost("publish " + project + " --out " + site.string() + " --any-file");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("'/proc/self/pagemap': holds more than the 0 bytes its size says"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(site));
  }
}

// A font family goes into the page's style sheet as it stands, so one that
// could end it (and start a script) is refused as `set` refuses it, naming
// the slideshow, and nothing is published.
TEST_F(Publish, AFontFamilyThatCannotStandInTheStyleSheetIsRefused) {
  const fs::path site = dir / "site";
  const std::pair<std::string, bool> cases[] = {
      {"X\";}</style><script>alert(1)</script><style>{", false},
      {"Arial\\", false},
      {"Ari\x1B" "al", false},
      {"Times New Roman", true},
  };
  for (const auto& [family, fits] : cases) {
    ASSERT_EQ(Qshost("new --force " + project + " " + Picture("a.png")).status, 0);
    ProjectDocument doc = ProjectDocument::Load(project);
    SlideshowRecord record = SlideshowRecord::FromBytes(doc.objects[0].record);
    record.fontFamily = CString::FromUtf8(family);
    doc.objects[0].record = record.ToBytes();
    doc.Save(project);
    fs::remove_all(site);
    const Outcome r = Qshost("publish " + project + " --out " + site.string());
    EXPECT_EQ(r.status, fits ? 0 : 1) << family << ": " << r.err;
    EXPECT_EQ(fs::exists(site), fits) << family;
    if (!fits) {
      EXPECT_NE(r.err.find("qshost publish: 'Lumireel1': its font family '"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("cannot stand in a style sheet's font list"), std::string::npos) << r.err;
    }
  }
}

// The picture that was checked is the one published: a file swapped in for
// it by another program while publications run (here a secret taking the
// picture's name and giving it back, over and over) is never copied.
TEST_F(Publish, AFileSwappedInAfterTheCheckIsNeverPublished) {
  const std::string picture = Picture("a.png");
  const fs::path held = dir / "pictures" / "picture.held", secret = dir / "pictures" / "secret.held";
  std::ofstream(secret) << "SECRET: the contents of a private file\n";
  ASSERT_EQ(link(picture.c_str(), held.c_str()), 0);
  ASSERT_EQ(Qshost("new " + project + " " + picture).status, 0);
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    const fs::path next = dir / "pictures" / "next";
    for (int turn = 0; !stop; ++turn) {
      // A new name linked to one of the two, renamed over the picture's.
      if (link((turn % 2 ? held : secret).c_str(), next.c_str()) == 0) rename(next.c_str(), picture.c_str());
    }
  });
  const fs::path site = dir / "site";
  int published = 0;
  for (int run = 0; run < 40; ++run) {
    fs::remove_all(site);
    // Every other run with too few descriptors to keep the picture open
    // until it is copied: its name is opened again for each use.
    const Outcome r = Qshost("publish " + project + " --out " + site.string(), run % 2 ? "ulimit -n 64; " : "");
    const std::string copy = ReadFile(site / "images" / "a.png");
    EXPECT_EQ(copy.find("SECRET"), std::string::npos) << "run " << run << ": " << r.text();
    if (r.status == 0) {
      ++published;
      EXPECT_FALSE(copy.empty()) << "run " << run;
    } else {
      EXPECT_EQ(r.status, 1) << r.text();
    }
  }
  stop = true;
  swapper.join();
  RecordProperty("published", published);
}

// A site of more pictures than the process may have files open: each is
// still checked and copied, prepared or not, and the first one's size still
// keeps its box on the page.
TEST_F(Publish, MorePicturesThanOpenFilesArePublished) {
  std::string pictures;
  for (int i = 0; i < 120; ++i) pictures += " " + Picture("p" + std::to_string(i) + (i % 2 ? ".png" : ".jpg"));
  ASSERT_EQ(Qshost("new " + project + pictures).status, 0);
  for (const char* mode : {"web", "original"}) {
    SCOPED_TRACE(mode);
    const fs::path site = dir / (std::string("site-") + mode);
    const Outcome r =
        Qshost("publish " + project + " --out " + site.string() + " --pictures " + mode, "ulimit -n 64; ");
    ASSERT_EQ(r.status, 0) << r.text();
    for (int i = 0; i < 120; ++i) {
      const std::string name = "p" + std::to_string(i) + (i % 2 ? ".png" : ".jpg");
      EXPECT_TRUE(fs::is_regular_file(site / "images" / name)) << name;
    }
    EXPECT_NE(ReadFile(site / "index.html").find("aspect-ratio: auto 1 / 1;"), std::string::npos);
  }
}

// Whatever keeps a picture out of the site, the page's gap is named and the
// publication fails: here a record from elsewhere whose file name holds "/",
// which the module does not copy, and a read-only file in the way.
TEST_F(Publish, EveryPictureThePageShowsMustBeInTheSite) {
  fs::create_directories(dir / "pictures" / "sub");
  std::ofstream(dir / "pictures" / "sub" / "evil.png") << PictureBytes("evil.png");
  const std::string blocked = Picture("blocked.png");
  ASSERT_EQ(Qshost("new " + project + " " + blocked).status, 0);
  ProjectDocument doc = ProjectDocument::Load(project);
  SlideshowRecord record = SlideshowRecord::FromBytes(doc.objects[0].record);
  record.images.push_back(QsModulePath(CString::FromUtf8((dir / "pictures").string())) + u"\\sub/evil.png||Evil|");
  doc.objects[0].record = record.ToBytes();
  doc.Save(project);
  const fs::path site = dir / "site";
  fs::create_directories(site / "images");
  std::ofstream(site / "images" / "blocked.png") << "old";
  fs::permissions(site / "images" / "blocked.png", fs::perms::owner_read);

  const Outcome r = Qshost("publish --pictures original " + project + " --out " + site.string());
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("'images/sub/evil.png': the page shows this picture, which is not in the site"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("'" + blocked + "': could not copy to " + (site / "images" / "blocked.png").string() +
                       ": read-only (no permission to write it)"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("2 files not published"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(site / "images" / "blocked.png"), "old");
  EXPECT_FALSE(fs::exists(site / "images" / "sub"));
}

// The module reads "\\" as a separator, so a native name holding one would
// send the pictures elsewhere than the folder the host makes: refused, for the
// site as for the pictures, before anything is made.
TEST_F(Publish, PathsHoldingABackslashAreRefused) {
  const std::string picture = Picture("a.png");
  ASSERT_EQ(Qshost("new " + project + " " + picture).status, 0);
  const std::string before = ReadFile(project);
  fs::create_directories(dir / "work" / "deeper");
  const std::string work = (dir / "work" / "deeper").string();
  struct Case {
    std::string command;
    std::string named;
  } cases[] = {
      {"publish " + project + " --out 'out\\..\\..\\escaped'", work + "/out\\..\\..\\escaped"},
      {"add " + project + " 'b\\..\\c.png'", work + "/b\\..\\c.png"},
      {"add " + project + " --thumbnail 't\\x.png' " + picture, work + "/t\\x.png"},
      {"place " + project + " 'd\\e.png'", work + "/d\\e.png"},
      {"new " + (dir / "q.qsp").string() + " 'f\\g.png'", work + "/f\\g.png"},
  };
  for (const Case& c : cases) {
    const std::string shell = "cd '" + work + "' && " + std::string(LUMIREEL_BIN_DIR) + "/qshost " + c.command;
    const fs::path err = dir / "err.txt";
    const int raw = std::system((shell + " >/dev/null 2>'" + err.string() + "'").c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << c.command;
    EXPECT_NE(ReadFile(err).find("'" + c.named + "': holds '\\', which the module reads as a folder separator"),
              std::string::npos)
        << ReadFile(err);
  }
  EXPECT_EQ(ReadFile(project), before);
  EXPECT_FALSE(fs::exists(dir / "q.qsp"));
  EXPECT_FALSE(fs::exists(dir / "escaped"));
  EXPECT_FALSE(fs::exists(dir / "work" / "escaped"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "work" / "deeper"), fs::directory_iterator()), 0);
}

// A document from the desktop builder names its pictures on drives. They are
// found through the drive table (--drive or QSHOST_DRIVES); an unmapped drive
// is a missing picture, and never a folder named "C:" in the working folder.
TEST_F(Publish, DrivePathsResolveThroughTheDriveTable) {
  fs::create_directories(dir / "cdrive" / "Pictures");
  std::ofstream(dir / "cdrive" / "Pictures" / "Beach.JPG", std::ios::binary) << PictureBytes("Beach.JPG");
  ASSERT_EQ(Qshost("new " + project).status, 0);
  ProjectDocument doc = ProjectDocument::Load(project);
  SlideshowRecord record = SlideshowRecord::FromBytes(doc.objects[0].record);
  record.images = {CString(u"C:\\Pictures\\Beach.JPG||Beach|")};
  doc.objects[0].record = record.ToBytes();
  doc.Save(project);
  const fs::path site = dir / "site";
  const std::string cdrive = (dir / "cdrive").string();

  Outcome r = Qshost("show " + project);
  EXPECT_NE(r.out.find("  1. C:\\Pictures\\Beach.JPG\n"), std::string::npos) << r.out;
  r = Qshost("--drive C:=" + cdrive + " show " + project);
  EXPECT_NE(r.out.find("  1. " + cdrive + "/Pictures/Beach.JPG\n"), std::string::npos) << r.out;

  r = Qshost("--drive c:=" + cdrive + " publish --pictures original " + project + " --out " + site.string());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(site / "images" / "Beach.JPG"), PictureBytes("Beach.JPG"));
  fs::remove_all(site);
  r = Qshost("publish --pictures original " + project + " --out " + site.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("'C:\\Pictures\\Beach.JPG': missing image (slideshow 'Lumireel1'; drive C: is not mapped, see qshost --drive)"),
            std::string::npos) << r.err;
  fs::remove_all(site);
  const int raw = std::system(("cd '" + dir.string() + "' && QSHOST_DRIVES='D:=/;C:=" + cdrive + "' " + LUMIREEL_BIN_DIR +
                               "/qshost publish --pictures original " + project + " --out " + site.string() + " >/dev/null 2>&1").c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  EXPECT_TRUE(fs::exists(site / "images" / "Beach.JPG"));
  for (const char* bad : {"C:" , "C=/x", "1:=/tmp", "C:=" "/no/such/folder"}) {
    EXPECT_EQ(Qshost(std::string("--drive ") + bad + " show " + project).status, 2) << bad;
  }
  for (const auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(entry.path().filename().string().find(':'), std::string::npos);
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

namespace {

using qshost_test::Outcome;
using qshost_test::ReadFile;

class PublishWhatTheDocumentHolds : public qshost_test::QsHostTest {
 protected:
  std::string Png(const std::string& name) {
    const fs::path p = dir / name;
    test_pictures::Save(test_pictures::Bands(2, 2, {test_pictures::kGreen}), p.string());
    return p.string();
  }
  Outcome Publish(const std::string& options = "") {
    fs::remove_all(dir / "site");
    return Qshost("publish " + project + " --out " + (dir / "site").string() + options);
  }
  std::string Page() { return ReadFile(dir / "site" / "index.html"); }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

// What set --breakpoint stores is what the page gets, without naming it
// again; --breakpoints replaces that set, and "none" publishes none. A
// slideshow that stores nothing for a published breakpoint is named.
TEST_F(PublishWhatTheDocumentHolds, StoredBreakpointsArePublishedWidestFirst) {
  const std::string a = Png("a.png"), b = Png("b.png");
  ASSERT_EQ(Qshost("new " + project + " " + a).status, 0);
  ASSERT_EQ(Qshost("place " + project + " --id Second " + b).status, 0);
  ASSERT_EQ(Qshost("set " + project + " --breakpoint=480 nav-size=20").status, 0);
  ASSERT_EQ(Qshost("set " + project + " --breakpoint 768 nav-size=24").status, 0);
  ASSERT_EQ(Qshost("set " + project + " --object Second --breakpoint 768 nav-size=28").status, 0);
  const std::string hidden = ", so the fixed rule of that breakpoint hides its thumbnail row below ";

  Outcome r = Publish();
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string page = Page();
  const size_t wide = page.find("@media (max-width: 768px) {"), narrow = page.find("@media (max-width: 480px) {");
  ASSERT_NE(wide, std::string::npos) << page;
  ASSERT_NE(narrow, std::string::npos) << page;
  EXPECT_LT(wide, narrow);
  EXPECT_EQ(Count(page, "@media"), 2u);
  EXPECT_NE(page.find("#Lumireel1 .next\r\n{\r\n   font-size: 24px;", wide), std::string::npos);
  EXPECT_NE(page.find("#Second .next\r\n{\r\n   font-size: 28px;", wide), std::string::npos);
  EXPECT_EQ(r.err, "qshost publish: warning: 'Second': stores no entry for breakpoint 480" + hidden + "480 px\n");

  r = Publish(" --breakpoints none");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(Page(), "@media"), 0u);
  EXPECT_EQ(r.err, "");

  r = Publish(" --breakpoints=1024");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(Page(), "@media"), 1u);
  EXPECT_NE(Page().find("@media (max-width: 1024px) {"), std::string::npos);
  EXPECT_EQ(r.err, "qshost publish: warning: 'Lumireel1': stores no entry for breakpoint 1024" + hidden +
                       "1024 px\nqshost publish: warning: 'Second': stores no entry for breakpoint 1024" + hidden +
                       "1024 px\n");
}

// The page goes out (exit 0), and each thing that will not show as meant is
// one warning line: an empty slideshow, a '"' in a title or a file name. The
// file name's attribute ends early, so the page then names a picture that is
// not in the site, which fails the publication after the warning.
TEST_F(PublishWhatTheDocumentHolds, WarningsForAPageThatWillNotShowAsMeant) {
  const std::string quoted = Png("say \"cheese\".png");
  const struct {
    std::string images;  // the arguments of new
    std::string newWarns;
    std::string publishWarns;  // the first lines of standard error
    int status;
  } cases[] = {
      {"", "", "qshost publish: warning: 'Lumireel1': the slideshow has no images; the page shows an empty frame with two arrows\n", 0},
      {"--title 'Tom & \"Jerry\"' " + Png("a.png"),
       "qshost new: warning: 'Tom & \"Jerry\"': the title of '" + (dir / "a.png").string() +
           "' holds '\"', which ends the alt attribute it is written into\n",
       "qshost publish: warning: 'Tom & \"Jerry\"': the title of image 1 ('" + (dir / "a.png").string() +
           "') of slideshow 'Lumireel1' holds '\"', which ends the alt attribute it is written into\n", 0},
      {Png("b.png") + " --title Cheese '" + quoted + "'",
       "qshost new: warning: 'say \"cheese\".png': the file name of '" + quoted +
           "' holds '\"', which ends the src attribute it is written into\n",
       "qshost publish: warning: 'say \"cheese\".png': the file name of image 2 ('" + quoted +
           "') of slideshow 'Lumireel1' holds '\"', which ends the src attribute it is written into\n"
       "qshost publish: 'images/say ': the page shows this picture, which is not in the site\n", 1},
      {"--title 'Fine & <b>bold</b>' " + Png("c.png"), "", "", 0},
  };
  for (const auto& c : cases) {
    Outcome r = Qshost("new --force " + project + " " + c.images);
    ASSERT_EQ(r.status, 0) << c.images << r.err;
    EXPECT_EQ(r.err, c.newWarns) << c.images;
    r = Publish(" --breakpoints none");
    EXPECT_EQ(r.status, c.status) << c.images << r.err;
    EXPECT_EQ(r.err.substr(0, c.publishWarns.size()), c.publishWarns) << c.images;
    if (c.status == 0) {
      EXPECT_EQ(r.err, c.publishWarns) << c.images;
    }
    EXPECT_TRUE(fs::exists(dir / "site" / "index.html"));
  }
  // place and add warn the same way.
  for (const std::string command : {"add", "place"}) {
    const Outcome r = Qshost(command + " " + project + " --title 'x\"y' " + (dir / "c.png").string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "qshost " + command + ": warning: 'x\"y': the title of '" + (dir / "c.png").string() +
                         "' holds '\"', which ends the alt attribute it is written into\n");
  }
}

// -q leaves out the line per file; the summary and the warnings stay.
TEST_F(PublishWhatTheDocumentHolds, QuietLeavesOnlyTheSummaryAndTheWarnings) {
  ASSERT_EQ(Qshost("new " + project + " " + Png("a.png") + " --title 'a\"' " + Png("b.png")).status, 0);
  const std::string site = (dir / "site").string();
  Outcome loud = Publish();
  ASSERT_EQ(loud.status, 0) << loud.err;
  EXPECT_NE(loud.out.find("copied " + (dir / "a.png").string()), std::string::npos) << loud.out;
  for (const std::string quiet : {"-q publish", "publish -q", "publish --quiet", "--quiet publish"}) {
    fs::remove_all(dir / "site");
    const Outcome r = Qshost(quiet + " " + project + " --out " + site);
    ASSERT_EQ(r.status, 0) << quiet << r.err;
    EXPECT_EQ(r.out, "published " + site + "/index.html: 1 slideshow, 2 files copied, 0 pictures prepared for the web, 2 "
                     "left as copied (" + std::to_string(fs::file_size(dir / "a.png") + fs::file_size(dir / "b.png")) +
                     " bytes before, " + std::to_string(fs::file_size(dir / "a.png") + fs::file_size(dir / "b.png")) +
                     " bytes after, 100.0 %), fonts: Arial\n")
        << quiet;
    EXPECT_EQ(r.err, loud.err) << quiet;
    EXPECT_NE(r.err.find("warning:"), std::string::npos);
  }
}

// The page's title: --title, else the site structure's, else the project's
// own name without its suffix.
TEST_F(PublishWhatTheDocumentHolds, PageTitleComesFromTheProjectUnlessGiven) {
  project = (dir / "Summer 2026.qsp").string();
  ASSERT_EQ(Qshost("new '" + project + "' " + Png("a.png")).status, 0);
  std::ofstream(dir / "site.xml") << "<site><page title=\"From the site\" url=\"index.html\"/></site>";
  const std::string site = " --site-xml " + (dir / "site.xml").string();
  const struct {
    std::string options;
    std::string title;
  } cases[] = {
      {"", "<title>Summer 2026</title>"},
      {site, "<title>From the site</title>"},
      {site + " --title 'Tom & \"Jerry\"'", "<title>Tom &amp; &quot;Jerry&quot;</title>"},
      {" --title=Mine", "<title>Mine</title>"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir / "site");
    const Outcome r = Qshost("publish '" + project + "' --out " + (dir / "site").string() + c.options);
    ASSERT_EQ(r.status, 0) << c.options << r.err;
    EXPECT_NE(Page().find(c.title), std::string::npos) << c.options;
  }
}

}  // namespace
