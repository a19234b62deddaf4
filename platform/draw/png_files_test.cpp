// Pictures written as PNG and read back.
#include "platform/testing/draw_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The process id keeps test runs going on at the same time from sharing files.
fs::path TempFile(const char* name) {
  return fs::temp_directory_path() / ("png-test-" + std::to_string(getpid()) + "-" + name);
}

TEST(Png, SurfaceRoundTripsThroughAFile) {
  qs::testing::TestSurface s(5, 3);
  SetPixel(s.dc(), 0, 0, RGB(255, 0, 0));
  // The last pixel of a 5 x 3 surface, with three different channel values, so a wrong row step or
  // swapped channels would show.
  SetPixel(s.dc(), 4, 2, RGB(1, 2, 3));
  const fs::path file = TempFile("round.png");
  ASSERT_TRUE(QsSaveDCPng(s.dc(), file.c_str()));
  // The writer must leave no temporary file beside the finished one.
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  HBITMAP loaded = QsLoadBitmapPng(file.c_str());
  ASSERT_NE(loaded, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, loaded);
  BITMAP bm{};
  GetObjectW(loaded, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmHeight, 3);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 4, 2), RGB(1, 2, 3));
  // Nothing drew here, so this checks the surface's white background.
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 255, 255));
  // The bitmap has to leave the context first, since a selected one cannot be deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(loaded);
  // The bitmap form writes the same picture.
  const fs::path again = TempFile("again.png");
  ASSERT_TRUE(QsSaveBitmapPng(s.bitmap(), again.c_str()));
  std::ifstream a(file, std::ios::binary), b(again, std::ios::binary);
  EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b)));
  fs::remove(file);
  fs::remove(again);
}

TEST(Png, FailuresLeaveNothingBehindAndReportFalse) {
  qs::testing::TestSurface s(2, 2);
  // The parent folder does not exist, so the file cannot be opened.
  const fs::path missingFolder = TempFile("no-such-folder") / "x.png";
  EXPECT_FALSE(QsSaveBitmapPng(s.bitmap(), missingFolder.c_str()));
  // Neither handle leads to a picture, so the save stops before the path is used; the check that
  // never.png is absent confirms it.
  EXPECT_FALSE(QsSaveBitmapPng(reinterpret_cast<HBITMAP>(0x42), "/tmp/never.png"));
  EXPECT_FALSE(QsSaveDCPng(nullptr, "/tmp/never.png"));
  EXPECT_FALSE(fs::exists("/tmp/never.png"));

  const fs::path notPng = TempFile("not.png");
  // The unnamed stream closes at the end of the statement, so the text is in the file before the
  // loader reads it.
  std::ofstream(notPng) << "not a picture";
  EXPECT_EQ(QsLoadBitmapPng(notPng.c_str()), nullptr);
  EXPECT_EQ(QsLoadBitmapPng(TempFile("absent.png").c_str()), nullptr);
  fs::remove(notPng);
}

}  // namespace
