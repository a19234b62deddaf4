// StringArraysEqual: whether two string arrays hold the same texts in the same
// order. Letter case counts ("a.jpg" and "A.jpg" differ), so a renamed file
// whose name changed only in case is still a change to the slideshow.
#pragma once

#include <platform/platform.h>

BOOL StringArraysEqual(CStringArray& first, CStringArray& second);
