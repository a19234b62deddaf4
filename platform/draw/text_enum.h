// The installed fonts behind EnumFontsW, one entry per face file and style.
#pragma once

#include <platform/draw/fonts.h>

#include <string>
#include <vector>

namespace qs::text {

struct InstalledFont {
  std::string family;  // UTF-8, the name the font list shows
  std::string file;
  int index = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  DWORD fontType = TRUETYPE_FONTTYPE;
};

// Sorted by family, then style.
std::vector<InstalledFont> InstalledFonts();

// The EnumFontsW font type of a face from fontconfig's format and outline
// facts: TrueType outlines are exactly TRUETYPE_FONTTYPE, bitmap faces
// RASTER_FONTTYPE, other outlines (CFF, Type 1) DEVICE_FONTTYPE.
DWORD FontTypeOf(const std::string& fontFormat, bool outline);

}  // namespace qs::text
