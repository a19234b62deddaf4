#include "platform/backends/x11/x11_dpi.h"

#include <gtest/gtest.h>

namespace x11 = qs::backend::x11;

namespace {

TEST(X11Dpi, XftDpiFromTheServersResources) {
  struct Case {
    const char* resources;
    int dpi;
  } cases[] = {
      {nullptr, 0},
      {"", 0},
      {"Xft.dpi:\t144\n", 144},
      {"Xcursor.size:\t24\nXft.dpi:\t96\nXft.antialias:\t1\n", 96},
      {"Xft.dpi: 120.4", 120},
      {"Xft.dpi:\t192.6\n", 193},
      {"Xft.dpi:\tlarge\n", 0},
      {"Xft.dpi:\t0\n", 0},
      {"Xft.dpi:\t100000\n", 0},
      {"Xft.dpix:\t144\n", 0},
      {"Xft.dpi:\t96\nXft.dpi:\t168\n", 168},  // the last one holds
  };
  // A null pointer must not be streamed into the failure message, hence the substitute word.
  for (const Case& c : cases) EXPECT_EQ(x11::DpiFromResources(c.resources), c.dpi) << (c.resources ? c.resources : "null");
}

TEST(X11Dpi, OtherwiseFromTheScreensSize) {
  // 1024 * 25.4 / 271 is 95.98, which rounds to 96.
  EXPECT_EQ(x11::DpiFromSize(1024, 271), 96);   // what Xvfb -dpi 96 reports
  EXPECT_EQ(x11::DpiFromSize(3840, 677), 144);
  EXPECT_EQ(x11::DpiFromSize(1024, 0), 96) << "no size known";
  // One millimetre would give 48768, far above the upper limit.
  EXPECT_EQ(x11::DpiFromSize(1920, 1), 96) << "a nonsense size";
}

}  // namespace
