// The module's toolbar picture at the screen's resolution: its bitmap grown
// as the resolution is (16 x 16 is 24 x 24 at 144 dpi), each new pixel the
// colour of the one under its centre, so that a small picture's hard edges
// stay hard.
#pragma once

#include <platform/platform.h>

// A new bitmap of `to` x `to` (the caller's to delete) from the `from` x
// `from` picture; null when no bitmap can be made.
HBITMAP GrownToolbarPicture(HBITMAP picture, int from, int to);
