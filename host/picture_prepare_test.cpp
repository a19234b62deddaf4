// Preparing one picture in place, with pictures the tests make: what a
// browser gets of a camera photo (upright, no position or camera tags), and
// that each format keeps what it must (alpha, palette, frames, profile).
#include "host/picture_prepare.h"

#include "host/qshost_test_support.h"
#include "host/test_pictures.h"

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace test_pictures;

namespace {

class PreparePictureTest : public qshost_test::QsHostTest {
 protected:
  PreparedPicture Prepare(const std::string& path, int neededWidth, PictureEncoding encoding = {}) {
    std::string problem;
    const std::optional<PictureHeader> header = ReadPictureHeader(path, problem);
    EXPECT_TRUE(header) << path << ": " << problem;
    if (!header) return {};
    return PreparePicture(path, *header, neededWidth, encoding);
  }
  std::string File(const char* name) const { return (dir / name).string(); }
};

// A camera held on its side: the stored picture is sideways with orientation
// 6. Prepared, the pixels themselves are upright, and nothing tells where it
// was taken, with which camera or by whom, but the photographer's copyright
// and artist stay.
TEST_F(PreparePictureTest, CameraPhotoComesOutUprightWithoutItsPlaceCameraOrOwner) {
  const std::string path = File("side.jpg");
  CameraTags tags;
  tags.xmp = true;
  tags.artist = "Jane Doe";
  tags.copyright = "(c) 2026 Jane Doe";
  SaveSidewaysCameraJpeg(Bands(120, 80, {kRed, kBlue}), path, tags);
  ASSERT_NE(qshost_test::ReadFile(path).find(kCameraSerial), std::string::npos);

  const PreparedPicture result = Prepare(path, 0);
  ASSERT_EQ(result.outcome, PreparedPicture::Outcome::kPrepared) << result.problem;
  EXPECT_TRUE(result.turned);
  EXPECT_TRUE(result.tagsRemoved);
  EXPECT_FALSE(result.scaled);
  EXPECT_EQ(result.width, 120);
  EXPECT_EQ(result.height, 80);

  const Image image = Load(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(vips_image_get_width(image.get()), 120);
  EXPECT_EQ(vips_image_get_height(image.get()), 80);
  EXPECT_TRUE(Near(PixelAt(image, 60, 5), kRed));
  EXPECT_TRUE(Near(PixelAt(image, 60, 75), kBlue));
  int orientation = 1;
  if (HasField(image, VIPS_META_ORIENTATION)) vips_image_get_int(image.get(), VIPS_META_ORIENTATION, &orientation);
  EXPECT_EQ(orientation, 1);
  for (const std::string& field : Fields(image)) {
    for (const char* gone : {"GPS", "Make", "Model", "Serial", "Owner", "MakerNote", "ifd1", "xmp", "thumbnail"}) {
      EXPECT_EQ(field.find(gone), std::string::npos) << field;
    }
  }
  EXPECT_TRUE(HasField(image, "exif-ifd0-Artist"));
  EXPECT_TRUE(HasField(image, "exif-ifd0-Copyright"));
  const std::string bytes = qshost_test::ReadFile(path);
  for (const char* gone : {kCameraSerial, kCameraOwner, kCameraMake, "LUMICAM NOTE", "48,51.4N"}) {
    EXPECT_EQ(bytes.find(gone), std::string::npos) << gone;
  }
  EXPECT_NE(bytes.find("(c) 2026 Jane Doe"), std::string::npos);
  // Progressive, for the web.
  int interlaced = 0;
  vips_image_get_int(image.get(), "interlaced", &interlaced);
  EXPECT_EQ(interlaced, 1);
}

// Every EXIF orientation, the mirrored ones too, comes out upright: a picture
// of four coloured quarters, stored as each orientation asks a viewer to
// turn or flip it, shows each quarter in its place after the step.
TEST_F(PreparePictureTest, EveryOrientationComesOutUpright) {
  constexpr Rgb kWhite{235, 235, 235};
  // Red top left, green top right, blue bottom left, white bottom right; 80 x 48.
  constexpr int kWidth = 80, kHeight = 48;
  std::vector<unsigned char> pixels(kWidth * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgb& c = y < kHeight / 2 ? (x < kWidth / 2 ? kRed : kGreen) : (x < kWidth / 2 ? kBlue : kWhite);
      for (int i = 0; i < 3; ++i) pixels[(static_cast<size_t>(y) * kWidth + x) * 3 + i] = static_cast<unsigned char>(c[i]);
    }
  }
  Start();
  Image upright(vips_image_new_from_memory_copy(pixels.data(), pixels.size(), kWidth, kHeight, 3, VIPS_FORMAT_UCHAR));
  ASSERT_TRUE(upright);
  upright->Type = VIPS_INTERPRETATION_sRGB;
  // What the camera stores for each orientation: the upright picture put
  // through the inverse of what the orientation asks of a viewer.
  auto stored = [&](int orientation) {
    VipsImage* turned = nullptr;
    VipsImage* out = nullptr;
    switch (orientation) {
      case 1: return Image(vips_image_copy_memory(upright.get()));
      case 2: vips_flip(upright.get(), &out, VIPS_DIRECTION_HORIZONTAL, nullptr); return Image(out);
      case 3: vips_rot(upright.get(), &out, VIPS_ANGLE_D180, nullptr); return Image(out);
      case 4: vips_flip(upright.get(), &out, VIPS_DIRECTION_VERTICAL, nullptr); return Image(out);
      case 6: vips_rot(upright.get(), &out, VIPS_ANGLE_D270, nullptr); return Image(out);
      case 8: vips_rot(upright.get(), &out, VIPS_ANGLE_D90, nullptr); return Image(out);
      default:  // 5 transposes, 7 transverses: each its own inverse
        vips_rot(upright.get(), &turned, VIPS_ANGLE_D90, nullptr);
        vips_flip(turned, &out, orientation == 5 ? VIPS_DIRECTION_HORIZONTAL : VIPS_DIRECTION_VERTICAL, nullptr);
        g_object_unref(turned);
        return Image(out);
    }
  };
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const std::string path = File(("o" + std::to_string(orientation) + ".jpg").c_str());
    const Image picture = stored(orientation);
    ASSERT_TRUE(picture);
    CameraTags tags;
    tags.orientation = orientation;
    std::string error;
    ASSERT_TRUE(WriteCameraJpeg(picture.get(), tags, 95, path, error)) << error;

    const PreparedPicture result = Prepare(path, 0);
    ASSERT_EQ(result.outcome, PreparedPicture::Outcome::kPrepared) << result.problem;
    EXPECT_EQ(result.turned, orientation != 1);
    const Image image = Load(path);
    ASSERT_TRUE(image);
    ASSERT_EQ(vips_image_get_width(image.get()), kWidth);
    ASSERT_EQ(vips_image_get_height(image.get()), kHeight);
    EXPECT_TRUE(Near(PixelAt(image, 10, 10), kRed));
    EXPECT_TRUE(Near(PixelAt(image, kWidth - 10, 10), kGreen));
    EXPECT_TRUE(Near(PixelAt(image, 10, kHeight - 10), kBlue));
    EXPECT_TRUE(Near(PixelAt(image, kWidth - 10, kHeight - 10), kWhite));
  }
}

// Down to the width needed, never up; the aspect ratio kept.
TEST_F(PreparePictureTest, ScalesDownToTheNeededWidthAndNeverUp) {
  struct Case {
    const char* name;
    int width, height, needed;
    int expectWidth, expectHeight;
    bool scaled;
  } cases[] = {
      {"wide.jpg", 400, 300, 200, 200, 150, true},
      {"wide.png", 400, 300, 100, 100, 75, true},
      {"wide.webp", 400, 300, 160, 160, 120, true},
      {"small.jpg", 400, 300, 960, 400, 300, false},   // smaller than its need: as large as it is
      {"any.jpg", 400, 300, 0, 400, 300, false},       // nothing bounds it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = File(c.name);
    // With camera tags, so that even the unscaled one is rewritten.
    if (std::string(c.name).ends_with(".jpg")) {
      std::string error;
      ASSERT_TRUE(WriteCameraJpeg(Bands(c.width, c.height, {kRed, kGreen, kBlue}).get(), {}, 95, path, error)) << error;
    } else {
      Save(Bands(c.width, c.height, {kRed, kGreen, kBlue}), path);
    }
    const PreparedPicture result = Prepare(path, c.needed);
    ASSERT_NE(result.outcome, PreparedPicture::Outcome::kFailed) << result.problem;
    EXPECT_EQ(result.scaled, c.scaled);
    const Image image = Load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(vips_image_get_width(image.get()), c.expectWidth);
    EXPECT_EQ(vips_image_get_height(image.get()), c.expectHeight);
    EXPECT_EQ(result.width, c.expectWidth);
    EXPECT_EQ(result.height, c.expectHeight);
    EXPECT_TRUE(Near(PixelAt(image, c.expectWidth / 2, 1), kRed));
    EXPECT_TRUE(Near(PixelAt(image, c.expectWidth / 2, c.expectHeight - 2), kBlue));
  }
}

// Each format keeps what makes it that picture.
TEST_F(PreparePictureTest, AlphaPaletteFramesAndProfileAreKept) {
  // A PNG with an alpha ramp, scaled to half.
  const std::string alpha = File("alpha.png");
  Save(Bands(200, 100, {kRed, kBlue}, 4), alpha);
  PreparedPicture result = Prepare(alpha, 100);
  ASSERT_EQ(result.outcome, PreparedPicture::Outcome::kPrepared) << result.problem;
  Image image = Load(alpha);
  ASSERT_TRUE(image);
  ASSERT_EQ(vips_image_get_bands(image.get()), 4);
  EXPECT_EQ(vips_image_get_width(image.get()), 100);
  EXPECT_LT(PixelAt(image, 0, 25)[3], 10);    // clear at the left
  EXPECT_GT(PixelAt(image, 99, 25)[3], 245);  // opaque at the right
  EXPECT_NEAR(PixelAt(image, 50, 25)[3], 128, 12);

  // A palette PNG stays a palette PNG.
  const std::string palette = File("palette.png");
  Save(Bands(300, 90, {kRed, kGreen, kBlue}), palette, "[palette,strip]");
  result = Prepare(palette, 150);
  ASSERT_EQ(result.outcome, PreparedPicture::Outcome::kPrepared) << result.problem;
  image = Load(palette);
  ASSERT_TRUE(image);
  EXPECT_TRUE(HasField(image, "palette-bit-depth"));
  EXPECT_EQ(vips_image_get_width(image.get()), 150);

  // Animations keep every frame, in order, each scaled.
  for (const char* name : {"frames.gif", "frames.webp"}) {
    SCOPED_TRACE(name);
    const std::string path = File(name);
    Save(Animation(120, 60, {kRed, kGreen, kBlue}), path);
    result = Prepare(path, 60);
    ASSERT_NE(result.outcome, PreparedPicture::Outcome::kFailed) << result.problem;
    image = Load(path, true);
    ASSERT_TRUE(image);
    EXPECT_EQ(vips_image_get_n_pages(image.get()), 3);
    const int page = vips_image_get_page_height(image.get());
    EXPECT_EQ(page, result.outcome == PreparedPicture::Outcome::kPrepared ? 30 : 60);
    // Where the frames are opaque, at the right.
    const int x = vips_image_get_width(image.get()) - 4;
    EXPECT_TRUE(Near(PixelAt(image, x, page / 2), kRed));
    EXPECT_TRUE(Near(PixelAt(image, x, page + page / 2), kGreen));
    EXPECT_TRUE(Near(PixelAt(image, x, 2 * page + page / 2), kBlue));
  }

  // A colour profile stays with the picture.
  const std::string profiled = File("profiled.jpg");
  VipsImage* withProfile = nullptr;
  const Image plain = Bands(200, 100, {kRed, kBlue});
  ASSERT_EQ(vips_icc_transform(plain.get(), &withProfile, "srgb", "input_profile", "srgb", "embedded", FALSE, nullptr), 0)
      << vips_error_buffer();
  Image profiledImage(withProfile);
  VipsImage* eight = nullptr;
  ASSERT_EQ(vips_cast_uchar(profiledImage.get(), &eight, nullptr), 0);
  Save(Image(eight), profiled, "[Q=95]");
  ASSERT_TRUE(HasField(Load(profiled), VIPS_META_ICC_NAME));
  result = Prepare(profiled, 100);
  ASSERT_EQ(result.outcome, PreparedPicture::Outcome::kPrepared) << result.problem;
  EXPECT_TRUE(HasField(Load(profiled), VIPS_META_ICC_NAME));
}

// A picture that is already small, with nothing to take out, is left byte
// for byte; one that needed tags removed is rewritten even when not smaller.
TEST_F(PreparePictureTest, NothingGainedLeavesTheCopyAsItIs) {
  const std::string path = File("tiny.png");
  Save(Bands(4, 4, {kRed}), path, "[strip,compression=9]");
  const std::string before = qshost_test::ReadFile(path);
  const PreparedPicture result = Prepare(path, 0);
  EXPECT_EQ(result.outcome, PreparedPicture::Outcome::kAsCopied) << result.problem;
  EXPECT_EQ(result.bytesAfter, result.bytesBefore);
  EXPECT_EQ(qshost_test::ReadFile(path), before);

  const std::string tagged = File("tagged.jpg");
  CameraTags tags;
  tags.preview = false;
  std::string error;
  ASSERT_TRUE(WriteCameraJpeg(Bands(8, 8, {kRed}).get(), tags, 40, tagged, error)) << error;
  const PreparedPicture rewritten = Prepare(tagged, 0);
  EXPECT_EQ(rewritten.outcome, PreparedPicture::Outcome::kPrepared) << rewritten.problem;
  EXPECT_EQ(qshost_test::ReadFile(tagged).find(kCameraSerial), std::string::npos);
}

// A lower quality gives a smaller JPEG.
TEST_F(PreparePictureTest, JpegQualityIsTheOnePassed) {
  long long sizes[2] = {0, 0};
  const int qualities[2] = {30, 95};
  for (int i = 0; i < 2; ++i) {
    const std::string path = File(i == 0 ? "low.jpg" : "high.jpg");
    std::string error;
    VipsImage* noise = nullptr;
    ASSERT_EQ(vips_gaussnoise(&noise, 300, 200, "sigma", 40.0, "mean", 128.0, nullptr), 0);
    Image grey(noise);
    VipsImage* eight = nullptr;
    ASSERT_EQ(vips_cast_uchar(grey.get(), &eight, nullptr), 0);
    Image pixels(eight);
    ASSERT_TRUE(WriteCameraJpeg(pixels.get(), {}, 100, path, error)) << error;
    PictureEncoding encoding;
    encoding.jpegQuality = qualities[i];
    const PreparedPicture result = Prepare(path, 0, encoding);
    ASSERT_EQ(result.outcome, PreparedPicture::Outcome::kPrepared) << result.problem;
    sizes[i] = result.bytesAfter;
  }
  EXPECT_LT(sizes[0] * 2, sizes[1]);
}

// Damaged files are named with a reason and stay as they were: nothing half
// written takes their place.
TEST_F(PreparePictureTest, DamagedPicturesFailAndStayAsTheyWere) {
  const std::string whole = File("whole.jpg");
  std::string error;
  ASSERT_TRUE(WriteCameraJpeg(Bands(300, 200, {kRed, kBlue}).get(), {}, 90, whole, error)) << error;
  const std::string bytes = qshost_test::ReadFile(whole);
  const std::string png = File("whole.png");
  Save(Bands(300, 200, {kRed, kBlue}, 4), png);
  const std::string pngBytes = qshost_test::ReadFile(png);
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"truncated.jpg", bytes.substr(0, bytes.size() * 2 / 3)},
      {"truncated.png", pngBytes.substr(0, pngBytes.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = File(c.name);
    std::ofstream(path, std::ios::binary) << c.content;
    std::string problem;
    const std::optional<PictureHeader> header = ReadPictureHeader(path, problem);
    ASSERT_TRUE(header) << problem;
    const PreparedPicture result = PreparePicture(path, *header, 100, {});
    EXPECT_EQ(result.outcome, PreparedPicture::Outcome::kFailed);
    EXPECT_FALSE(result.problem.empty());
    EXPECT_EQ(qshost_test::ReadFile(path), c.content);
  }
  // Nothing but the test's own files in the folder: no temporary left behind.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 4u);
}

}  // namespace

// Publishing prepares pictures on every core at once: scaling on several
// threads together must neither crash nor mix up their pictures.
TEST_F(PreparePictureTest, ManyPicturesScaledOnSeveralThreadsAtOnce) {
  constexpr int kThreads = 8, kEach = 40;
  const std::string source = File("source.png");
  Save(Bands(240, 180, {kRed, kGreen, kBlue}), source);
  std::vector<std::string> problems(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach && problems[t].empty(); ++i) {
        const std::string path = File(("copy" + std::to_string(t) + ".png").c_str());
        fs::copy_file(source, path, fs::copy_options::overwrite_existing);
        const int needed = 60 + t * 7 + i;
        std::string problem;
        const std::optional<PictureHeader> header = ReadPictureHeader(path, problem);
        if (!header) {
          problems[t] = problem;
          break;
        }
        const PreparedPicture result = PreparePicture(path, *header, needed, {});
        if (result.outcome != PreparedPicture::Outcome::kPrepared || result.width != needed) {
          problems[t] = "picture " + std::to_string(i) + ": " + result.problem + " width " +
                        std::to_string(result.width) + " for " + std::to_string(needed);
        }
      }
      vips_thread_shutdown();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(problems[t], "") << "thread " << t;
}
