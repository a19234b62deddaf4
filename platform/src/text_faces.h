// Font faces: fontconfig finds the file that a LOGFONTW asks for, FreeType
// opens it. Faces are opened once per file and kept for the process.
#pragma once

#include <platform/fonts.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <string>
#include <string_view>

namespace qs::text {

struct FaceMatch {
  std::string file;  // empty when nothing is installed
  int index = 0;
  bool syntheticBold = false;    // asked for bold, found no bold face
  bool syntheticItalic = false;  // asked for italic, found an upright face
};

// The installed face that draws the font: the dialog face names and an
// empty name go to the sans face (serif or monospace by the pitch and
// family bits), other names through fontconfig's own substitution.
FaceMatch MatchFace(const LOGFONTW& logFont);
// The family name fontconfig is asked for (after the dialog aliases); UTF-8.
std::string FamilyRequest(const LOGFONTW& logFont);

// The opened face, or null when FreeType cannot read the file.
FT_Face OpenFace(const std::string& file, int index);
FT_Library Library();
// fontconfig's configuration, loaded once; null when fontconfig fails.
FcConfig* FontConfig();

// True for faces whose characters are addressed through the symbol code
// page (a (3, 0) character map and no Unicode map).
bool IsSymbolFace(FT_Face face);

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace qs::text
