/*
 * Each test starts a fresh EventClock, whose first Map call sets the anchor that the later
 * expected times are counted from.
 */
#include "platform/backends/x11/x11_event_clock.h"

#include <gtest/gtest.h>

using qs::backend::x11::EventClock;

namespace {

TEST(X11EventClock, PressesKeepTheirSpacingWhenReadLate) {
  EventClock clock;
  EXPECT_EQ(clock.Map(5000, 100000), 100000u);
  // Two presses 80 ms apart on the server, read together 700 ms later.
  EXPECT_EQ(clock.Map(5100, 100800), 100100u);
  EXPECT_EQ(clock.Map(5180, 100800), 100180u);
}

TEST(X11EventClock, NeverAheadOfNowNeverBack) {
  EventClock clock;
  clock.Map(1000, 50000);
  EXPECT_EQ(clock.Map(2000, 50500), 50500u) << "a faster server clock is held to now";
  EXPECT_EQ(clock.Map(1500, 50600), 50500u) << "an earlier stamp is no step back";
  // The late stamp 1500 did not move the anchor: 2100 is 100 ms after 2000, which gives 50600.
  // Counted from 1500 it would be held to now, 50700.
  EXPECT_EQ(clock.Map(2100, 50700), 50600u);
}

TEST(X11EventClock, TheServersWrapAndAStallingClock) {
  EventClock clock;
  clock.Map(0xFFFFFF00u, 1000000);
  // 0x10 minus 0xFFFFFF00 in 32 bits is 0x110, or 272 ms.
  EXPECT_EQ(clock.Map(0x00000010u, 1000500), 1000272u) << "the 32-bit clock wrapped";
  EXPECT_EQ(clock.Map(0x00000020u, 1100000), 1100000u) << "far behind: anchored again at now";
}

}  // namespace
