// The dots per inch of an X screen: what the desktop set in the Xft.dpi
// resource (the one setting desktops and toolkits agree on), else what the
// screen's size in millimetres gives.
#pragma once

namespace qs::backend::x11 {

// Xft.dpi from the resource text the server holds (RESOURCE_MANAGER: lines
// "name:\tvalue"), rounded; 0 when it is not set or is no sensible number.
int DpiFromResources(const char* resources);
// Pixels per inch from the screen's size; 96 when the size says nothing.
int DpiFromSize(int pixels, int millimetres);

}  // namespace qs::backend::x11
