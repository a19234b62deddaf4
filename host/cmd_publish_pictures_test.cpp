// qshost publish end to end with real pictures: the picture step after the
// module's copy, as a designer sees it in the site and on the terminal.
#include "host/host_paths.h"
#include "host/project_document.h"
#include "host/slideshow_record.h"

#include "host/qshost_test_support.h"
#include "host/test_pictures.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace test_pictures;
using qshost_test::Outcome;
using qshost_test::ReadFile;

namespace {

class PublishPictures : public qshost_test::QsHostTest {
 protected:
  void SetUp() override {
    QsHostTest::SetUp();
    fs::create_directories(dir / "pictures");
    site = dir / "site";
  }
  std::string PicturePath(const std::string& name) const { return (dir / "pictures" / name).string(); }
  std::string Camera(const std::string& name, int width, int height) {
    const std::string path = PicturePath(name);
    std::string error;
    EXPECT_TRUE(WriteCameraJpeg(Bands(width, height, {kRed, kBlue}).get(), {}, 92, path, error)) << error;
    return path;
  }
  std::string Plain(const std::string& name, int width, int height) {
    const std::string path = PicturePath(name);
    Save(Bands(width, height, {kGreen, kBlue}), path);
    return path;
  }
  // Gives the document's slideshows these widths on the page.
  void PlaceAt(const std::vector<int>& widths) {
    ProjectDocument doc = ProjectDocument::Load(project);
    for (size_t i = 0; i < doc.objects.size() && i < widths.size(); ++i) doc.objects[i].rect = RECT{0, 0, widths[i], 200};
    doc.Save(project);
  }
  int WidthOf(const fs::path& file) {
    const Image image = Load(file.string());
    return image ? vips_image_get_width(image.get()) : -1;
  }
  Outcome Publish(const std::string& options = "") {
    return Qshost("publish " + project + " --out " + site.string() + options);
  }
  fs::path site;
};

// Each file is scaled to the widest place it is shown at, twice its page
// width: a slide to its slideshow's width, a thumbnail to its share of the
// row, a file in several places to its largest need, never up. The box kept
// for the first picture has the prepared picture's size.
TEST_F(PublishPictures, EachPictureFitsTheWidestPlaceItIsShownAt) {
  const std::string first = Camera("first.jpg", 1001, 601), thumb = Plain("first-thumb.png", 800, 200),
                    shared = Plain("shared.png", 700, 350), small = Plain("small.png", 120, 60);
  ASSERT_EQ(Qshost("new " + project + " --thumbnail " + thumb + " " + first + " " + shared).status, 0);
  ASSERT_EQ(Qshost("place " + project + " --id Second " + shared + " " + small).status, 0);
  PlaceAt({200, 300});

  const Outcome r = Publish();
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");  // no progress line where standard error is no terminal
  const fs::path images = site / "images";
  struct Expected {
    const char* name;
    int width;
  } expected[] = {
      {"first.jpg", 400},        // a slide of the 200 px slideshow
      {"first-thumb.png", 200},  // one of two thumbnails in a 200 px row: 2 x 100
      {"shared.png", 600},       // its own thumbnail there (200), a slide of the 300 px one (600)
      {"small.png", 120},        // smaller than its need: as it is (only compressed better)
  };
  for (const Expected& e : expected) EXPECT_EQ(WidthOf(images / e.name), e.width) << e.name;
  const std::string page = ReadFile(site / "index.html");
  EXPECT_NE(page.find("   aspect-ratio: auto 400 / 240;"), std::string::npos) << page;
  EXPECT_NE(r.out.find("prepared " + (images / "first.jpg").string() + ": "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("400 x 240 (scaled down, tags removed)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("published " + (site / "index.html").string() +
                       ": 2 slideshows, 4 files copied, 4 pictures prepared for the web ("),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(" before, "), std::string::npos) << r.out;

  // Quiet: the summary, not a line per file.
  fs::remove_all(site);
  const Outcome quiet = Qshost("-q publish " + project + " --out " + site.string());
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out.find("prepared " + images.string()), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.out.find("copied "), std::string::npos) << quiet.out;
  EXPECT_NE(quiet.out.find("4 pictures prepared for the web"), std::string::npos) << quiet.out;
}

// --pictures original publishes the designer's files byte for byte; the
// default takes out what tells where and with what they were taken.
TEST_F(PublishPictures, OriginalKeepsTheFilesAndTheDefaultRemovesTheirTags) {
  const std::string photo = Camera("photo.jpg", 640, 480);
  ASSERT_EQ(Qshost("new " + project + " " + photo).status, 0);
  Outcome r = Publish(" --pictures original");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(site / "images" / "photo.jpg"), ReadFile(photo));
  EXPECT_EQ(r.out.find("prepared for the web"), std::string::npos) << r.out;

  r = Publish(" --pictures=web --jpeg-quality 60");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string published = ReadFile(site / "images" / "photo.jpg");
  EXPECT_LT(published.size(), ReadFile(photo).size());
  for (const char* gone : {kCameraSerial, kCameraOwner, kCameraMake}) EXPECT_EQ(published.find(gone), std::string::npos);
  const Image image = Load((site / "images" / "photo.jpg").string());
  ASSERT_TRUE(image);
  for (const std::string& field : Fields(image)) EXPECT_EQ(field.find("GPS"), std::string::npos) << field;

  for (const char* bad : {" --pictures small", " --jpeg-quality 0", " --jpeg-quality 101", " --jpeg-quality high"}) {
    r = Publish(bad);
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.err.find(std::string(bad).substr(1, std::string(bad).find(' ', 1) - 1)), std::string::npos) << r.err;
  }
}

// PNG chunks are CRC-32 checked; a header that claims another size needs its own.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

std::string BigEndian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// A picture that cannot be read, or is larger than the step prepares (a
// decompression bomb names a huge size in a few bytes), is refused by name
// before anything is published; one that turns out damaged while it is
// prepared is named, kept out of the site, and leaves no partial file.
TEST_F(PublishPictures, BadPicturesAreNamedWithTheirReason) {
  const std::string good = Plain("good.png", 300, 200);
  // A small PNG whose header says 9000 x 9000.
  std::string bomb = ReadFile(good);
  const std::string ihdr = "IHDR" + BigEndian(9000) + BigEndian(9000) + bomb.substr(24, 5);
  bomb.replace(12, 17, ihdr);
  bomb.replace(29, 4, BigEndian(Crc32(ihdr)));
  std::ofstream(PicturePath("bomb.png"), std::ios::binary) << bomb;
  std::ofstream(PicturePath("head.jpg"), std::ios::binary) << std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);

  struct Case {
    const char* picture;
    std::string named;
  } refusals[] = {
      {"bomb.png", "': cannot prepare the picture: too large to prepare: 9000 x 9000 pixels, more than the 64 megapixels"},
      {"head.jpg", "': cannot prepare the picture: "},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.picture);
    ASSERT_EQ(Qshost("new --force " + project + " " + good + " " + PicturePath(c.picture)).status, 0);
    fs::remove_all(site);
    const Outcome r = Publish();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("qshost publish: '" + PicturePath(c.picture) + c.named), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1 file refused; nothing was published"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(site));
  }
  // Kept as it is, the large picture goes out, with a word that it was not prepared.
  ASSERT_EQ(Qshost("new --force " + project + " " + good + " " + PicturePath("bomb.png")).status, 0);
  fs::remove_all(site);
  const Outcome original = Publish(" --pictures original");
  EXPECT_EQ(original.status, 0) << original.err;
  EXPECT_EQ(original.err, "qshost publish: warning: '" + PicturePath("bomb.png") +
                              "': 9000 x 9000 pixels, more than the 64 megapixels the picture step prepares; "
                              "published as it is (slideshow 'Lumireel1')\n");

  // Cut short after its header: found while it is prepared.
  const std::string whole = ReadFile(Camera("cut.jpg", 600, 400));
  std::ofstream(PicturePath("cut.jpg"), std::ios::binary) << whole.substr(0, whole.size() / 2);
  ASSERT_EQ(Qshost("new --force " + project + " " + good + " " + PicturePath("cut.jpg")).status, 0);
  fs::remove_all(site);
  const Outcome r = Publish();
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("qshost publish: '" + PicturePath("cut.jpg") + "': cannot prepare the picture ("),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("); it is not published"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("1 file not published; the page was written but shows gaps"), std::string::npos) << r.err;
  // The good one prepared, the damaged one gone, and nothing else there.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(site / "images")) files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"good.png"});
}

// On a terminal, one line on standard error counts the pictures as they are
// prepared, and is cleared at the end; quiet, there is none.
TEST_F(PublishPictures, ProgressShowsOnATerminalOnly) {
  const std::string a = Plain("a.png", 400, 300), b = Plain("b.png", 400, 300);
  ASSERT_EQ(Qshost("new " + project + " " + a + " " + b).status, 0);
  const fs::path typescript = dir / "terminal.txt";
  auto onTerminal = [&](const std::string& options) {
    const std::string command = std::string(LUMIREEL_BIN_DIR) + "/qshost" + options + " publish " + project +
                                " --out " + site.string() + " >/dev/null";
    // script gives the program a terminal and writes what it shows there.
    const std::string shell = "script -qec '" + command + "' '" + typescript.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(shell.c_str()), 0) << shell;
    return ReadFile(typescript);
  };
  const std::string shown = onTerminal("");
  EXPECT_NE(shown.find("\rpreparing pictures 2/2"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\r\x1B[K"), std::string::npos) << shown;
  fs::remove_all(site);
  EXPECT_EQ(onTerminal(" -q").find("preparing pictures"), std::string::npos);
}

}  // namespace
