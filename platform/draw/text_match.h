// Which installed face draws a font: the part of the face lookup that needs
// neither FreeType nor fontconfig headers to be used.
#pragma once

#include <platform/draw/fonts.h>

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
// True when the face file addresses its characters through the symbol code
// page (a (3, 0) character map and no Unicode map).
bool IsSymbolFontFile(const std::string& file, int index);

}  // namespace qs::text
