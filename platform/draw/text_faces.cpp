/*
 * Finds the font file for a LOGFONTW and opens font files as FreeType faces. FamilyRequest first
 * turns the requested name into a family fontconfig knows, then MatchFace lets fontconfig choose
 * an installed file and notes whether bold or italic must be imitated. The file and index of that
 * match are what OpenFace takes. The FreeType library, the fontconfig configuration and the opened
 * faces are created on first use and shared from then on, so callers must not free them. Failure
 * shows as a null pointer or an empty file name.
 */
#include "platform/draw/text_faces.h"

#include <platform/core/cstring.h>

#include <fontconfig/fontconfig.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <map>
#include <utility>

namespace qs::text {
namespace {

bool EqualsNoCase(std::u16string_view a, const char* b) { return CString(a).CompareNoCase(CString(b)) == 0; }

// The view points into the caller's structure and must not outlive it. A name without a terminator
// ends at LF_FACESIZE.
std::u16string_view FaceName(const LOGFONTW& lf) {
  size_t n = 0;
  while (n < LF_FACESIZE && lf.lfFaceName[n] != 0) ++n;
  return std::u16string_view(lf.lfFaceName, n);
}

}  // namespace

// A failed start is remembered as null and not tried again.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

FcConfig* FontConfig() {
  static FcConfig* config = [] {
#if defined(__SANITIZE_ADDRESS__)
    // fontconfig's parser of its configuration files loses a few bytes that
    // no caller can free; leak checking should not report them as ours.
    __lsan::ScopedDisabler notOurs;
#endif
    return FcInitLoadConfigAndFonts();
  }();
  return config;
}

// Failures are stored as well, so a file that cannot be opened is tried once and gives null from
// then on.
FT_Face OpenFace(const std::string& file, int index) {
  // Kept for the process: glyphs of every size come from these.
  static auto* faces = new std::map<std::pair<std::string, int>, FT_Face>;
  auto key = std::make_pair(file, index);
  if (auto it = faces->find(key); it != faces->end()) return it->second;
  FT_Face face = nullptr;
  if (Library() == nullptr || FT_New_Face(Library(), file.c_str(), index, &face) != 0) face = nullptr;
  // FreeType selects a Unicode map by itself when the face has one, so a null charmap means there
  // is none.
  if (face != nullptr && face->charmap == nullptr) {
    // Without a Unicode map the symbol map is the one that addresses characters.
    FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
  }
  (*faces)[key] = face;
  return face;
}

// Platform 3 is Windows: encoding 0 is its symbol map, 1 and 10 its Unicode maps. One Unicode map
// is enough to answer false, wherever it stands in the list.
bool IsSymbolFace(FT_Face face) {
  if (face == nullptr) return false;
  bool symbol = false;
  for (int i = 0; i < face->num_charmaps; ++i) {
    const FT_CharMap m = face->charmaps[i];
    if (m->platform_id == 3 && m->encoding_id == 0) symbol = true;
    if (m->platform_id == 3 && (m->encoding_id == 1 || m->encoding_id == 10)) return false;
  }
  return symbol;
}

bool IsSymbolFontFile(const std::string& file, int index) { return IsSymbolFace(OpenFace(file, index)); }

// Aliases are tried first, then the name itself, and pitch and family count only when the name is
// empty. "Courier" becomes "monospace", while "Courier New" is no alias and passes through
// unchanged.
std::string FamilyRequest(const LOGFONTW& lf) {
  const std::u16string_view name = FaceName(lf);
  static const char* const kSans[] = {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Microsoft Sans Serif",
                                      "Tahoma", "Segoe UI", "System", "Helv"};
  static const char* const kMono[] = {"Courier", "Fixedsys", "Terminal"};
  for (const char* alias : kSans) {
    if (EqualsNoCase(name, alias)) return "sans-serif";
  }
  for (const char* alias : kMono) {
    if (EqualsNoCase(name, alias)) return "monospace";
  }
  if (!name.empty()) return CString(name).ToUtf8();
  const BYTE family = lf.lfPitchAndFamily & 0xF0;
  // Pitch is tested before the roman family, so an unnamed fixed-pitch roman font asks for
  // "monospace".
  if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN) return "monospace";
  if (family == FF_ROMAN) return "serif";
  return "sans-serif";
}

FaceMatch MatchFace(const LOGFONTW& lf) {
  FaceMatch result;
  FcConfig* config = FontConfig();
  if (config == nullptr) return result;
  const std::string family = FamilyRequest(lf);
  // A weight of 0 means no preference and is treated as regular.
  const int weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // fontconfig expects both substitutions before a match: the first applies the configured rules,
  // such as what "sans-serif" stands for, and the second fills in the properties still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult status = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &status);
  FcPatternDestroy(pattern);
  if (match == nullptr) return result;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    // Copied now because the string belongs to the match, which is destroyed below.
    result.file = reinterpret_cast<const char*>(file);
    int index = 0, gotWeight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &gotWeight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    result.index = index;
    // The two sides use different scales: the request is in LOGFONTW weights, the match in
    // fontconfig's. A request for 700 answered by a regular face (80) needs imitated bold, one
    // answered by a bold face (200) does not.
    result.syntheticBold = weight >= FW_SEMIBOLD && gotWeight < FC_WEIGHT_DEMIBOLD;
    // An oblique match already slants, so only an upright one needs the imitation.
    result.syntheticItalic = lf.lfItalic != 0 && slant == FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return result;
}

}  // namespace qs::text
