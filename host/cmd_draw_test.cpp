// qshost draw: the built program draws the built module's placeholder.
#include <platform/platform.h>

#include "host/project_document.h"
#include "host/qshost_test_support.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A PNG opened for reading pixels.
class Picture {
 public:
  // A failed load leaves m_bitmap null and m_info zeroed, so ok() is false and width() and
  // height() are 0. The DC is created either way, which is why the destructor deletes it without a
  // check.
  explicit Picture(const fs::path& file) : m_bitmap(QsLoadBitmapPng(file.c_str())), m_dc(CreateCompatibleDC(nullptr)) {
    if (m_bitmap != nullptr) {
      // GetPixel reads the bitmap that is selected in the DC, so it stays selected for as long as
      // the Picture lives.
      m_old = SelectObject(m_dc, m_bitmap);
      GetObjectW(m_bitmap, sizeof(m_info), &m_info);
    }
  }
  // The old object goes back into the DC first, because GDI does not delete a bitmap that is still
  // selected.
  ~Picture() {
    if (m_bitmap != nullptr) SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
    if (m_bitmap != nullptr) DeleteObject(m_bitmap);
  }
  bool ok() const { return m_bitmap != nullptr; }
  int width() const { return m_info.bmWidth; }
  int height() const { return m_info.bmHeight; }
  COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
  // The box of the pixels inside the frame that are not the white page.
  RECT Ink() const {
    // The box starts inside out, so the first ink pixel sets all four edges. A page without ink
    // returns it unchanged, with right below left; callers test for that before they use the
    // numbers.
    RECT box{width(), height(), 0, 0};
    for (int y = 1; y < height() - 1; ++y)
      for (int x = 1; x < width() - 1; ++x)
        if (At(x, y) != RGB(255, 255, 255)) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          // Right and bottom are exclusive: a single ink pixel at (5, 7) gives the box 5, 7, 6, 8,
          // and right - left is the width in pixels.
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
  }

 private:
  HBITMAP m_bitmap;
  HDC m_dc;
  HGDIOBJ m_old = nullptr;
  BITMAP m_info{};
};

class DrawCommand : public qshost_test::QsHostTest {
 protected:
  void SetUp() override {
    QsHostTest::SetUp();
    // A fatal failure in SetUp skips the test body, so no test runs against a project that was not
    // created.
    ASSERT_EQ(Qshost("new " + project).status, 0);
  }
};

TEST_F(DrawCommand, GreyFrameAndTheNameCentred) {
  const fs::path out = dir / "p.png";
  qshost_test::Outcome r = Qshost("draw " + project + " --size 240x120 --out " + out.string());
  ASSERT_EQ(r.status, 0) << r.text();
  Picture p(out);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.width(), 240);
  EXPECT_EQ(p.height(), 120);
  // Four corners, plus one point inside the top edge and one inside the left edge. With the white
  // pixel at (1, 1) below, this pins a frame one pixel thick.
  for (POINT corner : {POINT{0, 0}, POINT{239, 0}, POINT{0, 119}, POINT{239, 119}, POINT{120, 0}, POINT{0, 60}}) {
    EXPECT_EQ(p.At(corner.x, corner.y), RGB(128, 128, 128)) << corner.x << "," << corner.y;
  }
  EXPECT_EQ(p.At(1, 1), RGB(255, 255, 255));
  const RECT ink = p.Ink();
  // This must come first: without ink the box of a 240x120 picture is 240, 120, 0, 0, whose centre
  // is exactly (120, 60) and whose width is negative, so the three checks below would all pass.
  ASSERT_GT(ink.right, ink.left);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 120.0, 3.0);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 60.0, 4.0);
  EXPECT_LT(ink.right - ink.left, 120);
}

TEST_F(DrawCommand, NarrowPictureEndsInAnEllipsisAndDefaultSizeIsTheObjects) {
  const fs::path wide = dir / "wide.png", narrow = dir / "narrow.png", whole = dir / "whole.png";
  ASSERT_EQ(Qshost("draw " + project + " --size 240x120 --out " + wide.string()).status, 0);
  qshost_test::Outcome r = Qshost("draw " + project + " --size 40x120 --out " + narrow.string());
  ASSERT_EQ(r.status, 0) << r.text();
  Picture w(wide), n(narrow);
  const RECT full = w.Ink(), cut = n.Ink();
  // An empty box has a negative width, which would pass as narrower than the full name.
  ASSERT_GT(cut.right, cut.left);
  EXPECT_LT(cut.right - cut.left, full.right - full.left);
  EXPECT_LE(cut.right, 40);
  // The three dots sit on the baseline: the last columns hold short ink only.
  int dotTop = n.height();
  // Looks down the column of the rightmost ink for its highest pixel. If the ink spans rows 50 to
  // 66, that pixel must lie below row 58; a cut-off letter would normally reach higher than a dot.
  for (int y = 1; y < n.height() - 1; ++y)
    if (n.At(cut.right - 1, y) != RGB(255, 255, 255)) dotTop = std::min(dotTop, y);
  EXPECT_GT(dotTop, cut.top + (cut.bottom - cut.top) / 2);

  // A new object's rectangle is 480 x 360.
  ASSERT_EQ(Qshost("draw " + project + " --out " + whole.string()).status, 0);
  // Drawn without --size, so the picture takes its size from the object's stored rectangle.
  Picture d(whole);
  EXPECT_EQ(d.width(), 480);
  EXPECT_EQ(d.height(), 360);
}

TEST_F(DrawCommand, BadUsageAndUnwritableOutput) {
  const std::string out = (dir / "x.png").string();
  // In turn: no --out, no project, a zero width, a size without height, a side too long, two
  // projects, and --out without its value. 99999x10 needs only about 4 MB at four bytes a pixel,
  // so it is not the raster limit that refuses it.
  for (const std::string& args : {"draw " + project, "draw --out " + out, "draw " + project + " --size 0x10 --out " + out,
                                  "draw " + project + " --size 240 --out " + out,
                                  "draw " + project + " --size 99999x10 --out " + out,
                                  "draw " + project + " " + project + " --out " + out,
                                  "draw " + project + " --out"}) {
    qshost_test::Outcome r = Qshost(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.text();
  }
  // A project that cannot be read also counts as usage, status 2; an unknown object or a failed
  // write is status 1.
  EXPECT_EQ(Qshost("draw " + (dir / "none.qsp").string() + " --out " + out).status, 2);
  EXPECT_EQ(Qshost("draw " + project + " --object Nobody --out " + out).status, 1);
  qshost_test::Outcome r = Qshost("draw " + project + " --out " + (dir / "no" / "such" / "x.png").string());
  EXPECT_EQ(r.status, 1) << r.text();
  EXPECT_NE(r.text().find("cannot write the picture: No such file or directory"), std::string::npos) << r.text();
  EXPECT_FALSE(fs::exists(out));

  // Over the file-size limit: one line with the reason, nothing from the PNG library.
  const fs::path err = dir / "limited.err";
  // The limit is set in a child shell, so the test process keeps its own. With exec, qshost
  // replaces that shell and its exit status is the one that comes back.
  const int raw = std::system(("sh -c 'ulimit -f 1; exec " + std::string(LUMIREEL_BIN_DIR) + "/qshost draw " + project +
                               " --size 800x600 --out " + out + "' 2>" + err.string())
                                  .c_str());
  // std::system returns a wait status, so WEXITSTATUS means something only after WIFEXITED. A
  // process ended by SIGXFSZ, the default on a write over the limit, would not give 1.
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  EXPECT_EQ(qshost_test::ReadFile(err),
            "qshost draw: '" + out + "': cannot write the picture: file too large (over the file-size limit)\n");
  EXPECT_FALSE(fs::exists(out));
}

// "--out -" puts the PNG on standard output, for a pipe; the picture is the
// one a file would hold, and no file named "-" appears.
TEST_F(DrawCommand, DashWritesThePngToStandardOutput) {
  const fs::path file = dir / "file.png", piped = dir / "piped.png";
  ASSERT_EQ(Qshost("draw " + project + " --size 64x32 --out " + file.string()).status, 0);
  // The command runs inside the test folder, so a file wrongly named "-" would appear where the
  // last check looks for it.
  const std::string command = "cd '" + dir.string() + "' && " + LUMIREEL_BIN_DIR + "/qshost draw " + project +
                              " --size 64x32 --out - >'" + piped.string() + "' 2>'" + (dir / "err").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << qshost_test::ReadFile(dir / "err");
  EXPECT_EQ(qshost_test::ReadFile(dir / "err"), "");
  EXPECT_EQ(qshost_test::ReadFile(piped), qshost_test::ReadFile(file));
  // Two empty outputs would also compare equal; the PNG signature at position 0 shows that there
  // is a picture.
  EXPECT_EQ(qshost_test::ReadFile(piped).rfind("\x89PNG\r\n\x1A\n", 0), 0u);
  EXPECT_FALSE(fs::exists(dir / "-"));
}

// A raster over the stated limit is refused at once, whether the size is
// asked for or stored, instead of taking seconds and gigabytes.
TEST_F(DrawCommand, PicturesOverTheRasterLimitAreRefused) {
  const std::string out = (dir / "x.png").string();
  // The sizes are exact: 8192x8193 is only 32 KiB over, which "256 MiB" would hide.
  const std::pair<const char*, const char*> sizes[] = {
      {"16384x16384", "1073741824"}, {"8192x8193", "268468224"}, {"16384x4097", "268500992"}};
  // Bytes are width x height x 4: 8192 x 8193 x 4 = 268468224, which is 32768 above the limit of
  // 268435456.
  for (const auto& [size, bytes] : sizes) {
    const qshost_test::Outcome r = Qshost("draw " + project + " --size " + size + " --out " + out);
    EXPECT_EQ(r.status, 2) << size;
    EXPECT_EQ(r.err, std::string("qshost draw: '--size': ") + size + " needs " + bytes +
                         " bytes of raster; qshost draws at most 268435456 (256 MiB, 67108864 pixels, e.g. 8192x8192)\n");
  }
  // The size now comes from the stored rectangle, and the message names the object instead of
  // --size: 10000 x 10000 x 4 = 400000000 bytes.
  ProjectDocument doc = ProjectDocument::Load(project);
  doc.objects[0].rect = RECT{0, 0, 10000, 10000};
  doc.Save(project);
  const qshost_test::Outcome r = Qshost("draw " + project + " --out " + out);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("'Lumireel1': 10000x10000 needs 400000000 bytes of raster"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(out));
}

// Extreme stored edges: the size is their difference in 64 bits, in every
// command that reads it.
TEST_F(DrawCommand, ExtremeRectanglesAreMeasuredIn64Bits) {
  ProjectDocument doc = ProjectDocument::Load(project);
  // The width is 2147483647 + 2147483648 = 4294967295 and the height 2147483647 + 5 = 2147483652.
  // Neither fits in 32 signed bits, where the width would wrap to -1.
  doc.objects[0].rect = RECT{INT_MIN, -5, INT_MAX, INT_MAX};
  doc.Save(project);
  qshost_test::Outcome r = Qshost("show " + project);
  EXPECT_NE(r.out.find("at -2147483648,-5 4294967295x2147483652 "), std::string::npos) << r.out;
  r = Qshost("draw " + project + " --out " + (dir / "x.png").string());
  EXPECT_EQ(r.status, 0) << r.err;
  // Unlike the 10000x10000 object above, this one is drawn, at 240x120 instead of its stored size.
  EXPECT_NE(r.out.find("240x120"), std::string::npos) << r.out;
  r = Qshost("publish " + project + " --out " + (dir / "site").string());
  EXPECT_EQ(r.status, 0) << r.err;
  // The published page must not carry such a width in its style.
  EXPECT_EQ(qshost_test::ReadFile(dir / "site" / "index.html").find("<div style=\"width: "), std::string::npos);
}

}  // namespace
