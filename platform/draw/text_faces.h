// Font faces: fontconfig finds the file that a LOGFONTW asks for, FreeType
// opens it. Faces are opened once per file and kept for the process.
#pragma once

#include "platform/draw/text_match.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <string>
#include <string_view>

namespace qs::text {

// The opened face, or null when FreeType cannot read the file.
FT_Face OpenFace(const std::string& file, int index);
FT_Library Library();
// fontconfig's configuration, loaded once; null when fontconfig fails.
FcConfig* FontConfig();

// True for faces whose characters are addressed through the symbol code
// page (a (3, 0) character map and no Unicode map).
bool IsSymbolFace(FT_Face face);

}  // namespace qs::text
