// EnumFontsW: the installed fonts, as fontconfig lists them, under the family
// names the system's font list would show.
#include "platform/draw/text_enum.h"

#include "platform/draw/text_font.h"

#include <platform/core/crt.h>
#include <platform/core/cstring.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <tuple>

namespace qs::text {
namespace {

// A font is listed under its legacy family name (name table entry 1), which
// tells "DejaVu Sans Condensed" from "DejaVu Sans". fontconfig lists a
// face's English family names from the broadest (typographic) to that one.
std::string ListedFamily(FcPattern* p) {
  std::string name;
  FcChar8* family = nullptr;
  // The last English name wins, and a name with no language counts as English. Another language's
  // name is kept only while nothing better has been found, so a face without English names is
  // still listed.
  for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    FcChar8* lang = nullptr;
    const bool english = FcPatternGetString(p, FC_FAMILYLANG, i, &lang) != FcResultMatch || lang == nullptr ||
                         std::string(reinterpret_cast<const char*>(lang)).rfind("en", 0) == 0;
    if (english || name.empty()) name = reinterpret_cast<const char*>(family);
  }
  return name;
}

// Returns a copy, because the string fontconfig hands out belongs to the pattern and goes when the
// font set is destroyed.
std::string GetString(FcPattern* p, const char* object) {
  FcChar8* v = nullptr;
  return FcPatternGetString(p, object, 0, &v) == FcResultMatch && v != nullptr ? reinterpret_cast<const char*>(v)
                                                                               : std::string();
}

// fontconfig writes the value only when it finds one of the right type. Otherwise the fallback
// stays, so the result code need not be checked.
int GetInt(FcPattern* p, const char* object, int fallback) {
  int v = fallback;
  FcPatternGetInteger(p, object, 0, &v);
  return v;
}

bool GetBool(FcPattern* p, const char* object, bool fallback) {
  FcBool v = fallback ? FcTrue : FcFalse;
  FcPatternGetBool(p, object, 0, &v);
  return v != FcFalse;
}

// Sizes are compared first because std::equal reads as many bytes from the second string as the
// first one has. The casts keep bytes above 127 from reaching tolower as negative values, which is
// undefined.
bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

DWORD FontTypeOf(const std::string& fontFormat, bool outline) {
  // Tested before the format, because a TrueType file may hold only bitmaps.
  if (!outline) return RASTER_FONTTYPE;
  if (fontFormat == "TrueType") return TRUETYPE_FONTTYPE;
  return DEVICE_FONTTYPE;
}

// The configuration is shared and stays alive, while the pattern, the object set and the font set
// are released here. If fontconfig gives no configuration or no set, the list is empty.
std::vector<InstalledFont> InstalledFonts() {
  std::vector<InstalledFont> fonts;
  FcConfig* config = FontConfig();
  if (config == nullptr) return fonts;
  FcPattern* pattern = FcPatternCreate();
  // The pattern is empty, so it matches every font. The list carries only the properties named
  // here: one read below but missing from this call would silently take its fallback.
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_FILE, FC_INDEX, FC_FONTFORMAT,
                                          FC_OUTLINE, FC_WEIGHT, FC_SLANT, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (set == nullptr) return fonts;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    InstalledFont f;
    f.family = ListedFamily(p);
    f.file = GetString(p, FC_FILE);
    if (f.family.empty() || f.file.empty()) continue;
    f.index = GetInt(p, FC_INDEX, 0);
    // fontconfig has its own weight scale, on which regular is 80. This converts it to the scale
    // of lfWeight, where regular is 400.
    f.weight = FcWeightToOpenType(GetInt(p, FC_WEIGHT, FC_WEIGHT_REGULAR));
    // Oblique faces count as italic too.
    f.italic = GetInt(p, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    f.fontType = FontTypeOf(GetString(p, FC_FONTFORMAT), GetBool(p, FC_OUTLINE, true));
    fonts.push_back(std::move(f));
  }
  FcFontSetDestroy(set);
  // The order is fixed so that repeated lists agree.
  std::sort(fonts.begin(), fonts.end(), [](const InstalledFont& a, const InstalledFont& b) {
    // File and index settle ties between equal styles, which std::sort alone may leave in any
    // order.
    return std::tie(a.family, a.weight, a.italic, a.file, a.index) < std::tie(b.family, b.weight, b.italic, b.file, b.index);
  });
  return fonts;
}

// Returns whether the enumeration should go on. The result is written only when the callback runs,
// so a font that cannot be opened leaves the earlier answer in place.
bool ReportFont(const InstalledFont& f, FONTENUMPROCW proc, LPARAM context, int& result) {
  LOGFONTW lf{};
  // Fonts are described at a 16-pixel cell, as the system lists outline fonts.
  lf.lfHeight = 16;
  lf.lfWeight = f.weight;
  lf.lfItalic = f.italic ? 1 : 0;
  const CString name = CString::FromUtf8(f.family);
  lstrcpynW(lf.lfFaceName, name, LF_FACESIZE);
  auto font = FontInstance::ForFile(f.file, f.index, lf);
  if (font->Face() == nullptr) return true;  // unreadable: not listed
  TEXTMETRICW tm = font->Metrics();
  // Weight and slant come from fontconfig's facts, so the metrics and the LOGFONTW given to the
  // callback agree.
  tm.tmWeight = f.weight;
  tm.tmItalic = lf.lfItalic;
  // The 16 was only the requested height. The callback receives the height and average width
  // actually measured.
  lf.lfHeight = tm.tmHeight;
  lf.lfWidth = tm.tmAveCharWidth;
  lf.lfCharSet = tm.tmCharSet;
  lf.lfOutPrecision = f.fontType == RASTER_FONTTYPE ? 2 : 3;  // OUT_STRING_PRECIS / OUT_STROKE_PRECIS
  lf.lfClipPrecision = 2;                                      // CLIP_STROKE_PRECIS
  lf.lfQuality = 1;                                            // DRAFT_QUALITY
  // TMPF_FIXED_PITCH means the opposite of its name: the bit is set for variable pitch. The upper
  // four bits carry the font family over unchanged.
  lf.lfPitchAndFamily = static_cast<BYTE>(((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH) |
                                          (tm.tmPitchAndFamily & 0xF0));
  result = proc(&lf, &tm, f.fontType, context);
  return result != 0;
}

}  // namespace qs::text

using namespace qs::text;

// Returns the callback's last answer, or 1 when no font was reported. Without a name it reports
// one font per family, and with a name each style of that family. The device context is not used.
int EnumFontsW(HDC, LPCWSTR name, FONTENUMPROCW proc, LPARAM context) {
  if (proc == nullptr) return 0;
  const std::vector<InstalledFont> fonts = InstalledFonts();
  int result = 1;
  if (name == nullptr) {
    // One font per family: its regular style when there is one, else the
    // style nearest to it.
    std::map<std::string, const InstalledFont*> chosen;
    // Upright always beats italic, since weights up to 1000 differ from 400 by at most 600. A bold
    // upright scores 300 and a regular italic 1000.
    auto distance = [](const InstalledFont& f) { return std::abs(f.weight - FW_NORMAL) + (f.italic ? 1000 : 0); };
    for (const InstalledFont& f : fonts) {
      auto [it, added] = chosen.emplace(f.family, &f);
      // Only a strictly smaller distance replaces the choice. Weights 300 and 500 are both 100
      // away, and 300 stays because the list is sorted by weight.
      if (!added && distance(f) < distance(*it->second)) it->second = &f;
    }
    // The pointers lead into the font list, which must not change until this loop is done.
    for (const auto& [family, f] : chosen) {
      if (!ReportFont(*f, proc, context, result)) break;
    }
    return result;
  }
  const std::string wanted = CString(name).ToUtf8();
  for (const InstalledFont& f : fonts) {
    // A font of another family never reaches ReportFont, so only the callback's 0 ends the loop.
    if (EqualNoCase(f.family, wanted) && !ReportFont(f, proc, context, result)) break;
  }
  return result;
}
