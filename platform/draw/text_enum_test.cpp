// The font list of this machine and the faces behind the dialog names.
#include "platform/testing/draw_test_support.h"
#include "platform/draw/text_enum.h"
#include "platform/draw/text_match.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Holds copies, because the structures the callback receives are local to ReportFont and gone once
// it returns.
struct Reported {
  LOGFONTW lf;
  TEXTMETRICW tm;
  DWORD type;
};

// The context carries the address of the vector to fill. A nonzero result asks for the next font.
int CALLBACK Collect(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM context) {
  reinterpret_cast<std::vector<Reported>*>(context)->push_back(Reported{*lf, *tm, type});
  return 1;
}

// Counts its calls through the context and ends the enumeration with 0.
int CALLBACK StopAtOnce(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM context) {
  ++*reinterpret_cast<int*>(context);
  return 0;
}

// Checks rules that hold for any set of installed fonts, and names one family that must be
// present.
TEST(EnumFonts, OneEntryPerFamilyWithTrueTypeFontsOfTheMachine) {
  qs::testing::TestSurface s(1, 1);
  std::vector<Reported> fonts;
  EnumFontsW(s.dc(), nullptr, &Collect, reinterpret_cast<LPARAM>(&fonts));
  ASSERT_FALSE(fonts.empty());
  std::set<std::u16string> names;
  bool dejaVuSans = false;
  int trueType = 0;
  for (const Reported& f : fonts) {
    const std::u16string name(f.lf.lfFaceName);
    EXPECT_FALSE(name.empty());
    // The insertion fails for a name already seen, which would mean a family was reported twice.
    EXPECT_TRUE(names.insert(name).second) << "listed twice";
    EXPECT_GT(f.tm.tmHeight, 0);
    // The description starts out with a requested height of 16, so this shows that the measured
    // height has replaced it.
    EXPECT_EQ(f.lf.lfHeight, f.tm.tmHeight);
    EXPECT_EQ(f.lf.lfCharSet, f.tm.tmCharSet);
    if (f.type == TRUETYPE_FONTTYPE) {
      ++trueType;
      EXPECT_TRUE(f.tm.tmPitchAndFamily & TMPF_TRUETYPE);
    }
    if (name == u"DejaVu Sans") {
      dejaVuSans = true;
      EXPECT_EQ(f.type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
      EXPECT_NE(f.lf.lfCharSet, SYMBOL_CHARSET);
      EXPECT_EQ(f.lf.lfWeight, FW_NORMAL);  // the regular style stands for the family
      EXPECT_EQ(f.lf.lfItalic, 0);
    }
  }
  EXPECT_GT(trueType, 0);
  EXPECT_TRUE(dejaVuSans) << "the bootstrap installs fonts-dejavu-core";
}

// The name is given in lower case to show that families match regardless of case, and the null
// device context shows that none is needed.
TEST(EnumFonts, ANamedFamilyListsItsStylesAndTheCallbackCanStop) {
  std::vector<Reported> styles;
  EnumFontsW(nullptr, u"dejavu sans", &Collect, reinterpret_cast<LPARAM>(&styles));
  std::set<std::pair<LONG, BYTE>> seen;
  // Collected as a set because a family may have further styles. Only upright regular and upright
  // bold are required.
  for (const Reported& r : styles) seen.insert({r.lf.lfWeight, r.lf.lfItalic});
  EXPECT_TRUE(seen.count({FW_NORMAL, 0}));
  EXPECT_TRUE(seen.count({FW_BOLD, 0}));

  int calls = 0;
  // The callback's 0 becomes the result of the whole enumeration, after a single call.
  EXPECT_EQ(EnumFontsW(nullptr, nullptr, &StopAtOnce, reinterpret_cast<LPARAM>(&calls)), 0);
  EXPECT_EQ(calls, 1);
  // No family matches, so the result keeps its starting value of 1 and the counter stays at 1.
  EXPECT_EQ(EnumFontsW(nullptr, u"No Such Family Here", &StopAtOnce, reinterpret_cast<LPARAM>(&calls)), 1);
  EXPECT_EQ(calls, 1);
}

// The outline flag decides first and the format second: the same "TrueType" gives two different
// types here.
TEST(EnumFonts, FontTypeIsTrueTypeOnlyForTrueTypeOutlines) {
  using qs::text::FontTypeOf;
  EXPECT_EQ(FontTypeOf("TrueType", true), static_cast<DWORD>(TRUETYPE_FONTTYPE));
  EXPECT_EQ(FontTypeOf("TrueType", false), static_cast<DWORD>(RASTER_FONTTYPE));  // bitmap-only sfnt
  EXPECT_EQ(FontTypeOf("PCF", false), static_cast<DWORD>(RASTER_FONTTYPE));
  EXPECT_EQ(FontTypeOf("CFF", true), static_cast<DWORD>(DEVICE_FONTTYPE));
  EXPECT_EQ(FontTypeOf("Type 1", true), static_cast<DWORD>(DEVICE_FONTTYPE));
}

TEST(Faces, DialogFaceNamesResolveToTheInstalledSansFace) {
  LOGFONTW sans{};
  const char16_t generic[] = u"DejaVu Sans";
  std::copy(std::begin(generic), std::end(generic), sans.lfFaceName);
  // An empty description names no face and no pitch, so it asks for "sans-serif". Its file is what
  // the dialog names are compared with.
  const std::string sansFile = qs::text::MatchFace(LOGFONTW{}).file;
  ASSERT_FALSE(sansFile.empty());
  for (const char16_t* name : {u"MS Sans Serif", u"MS Shell Dlg", u"ms shell dlg 2", u"Microsoft Sans Serif"}) {
    LOGFONTW lf{};
    std::u16string n(name);
    // The terminator is not copied, but the structure was zeroed and these names are shorter than
    // the field, so one follows anyway.
    std::copy(n.begin(), n.end(), lf.lfFaceName);
    const qs::text::FaceMatch m = qs::text::MatchFace(lf);
    // The mixed spellings show that the aliases are compared without regard to case.
    EXPECT_EQ(qs::text::FamilyRequest(lf), "sans-serif");
    EXPECT_EQ(m.file, sansFile) << std::string(n.begin(), n.end());
  }
  // The stock GUI font resolves the same way, upright and regular.
  const qs::text::FaceMatch gui = qs::text::MatchFace(qs::testing::GuiLogFont());
  EXPECT_EQ(gui.file, sansFile);
  // False means the matched face itself serves the request, with no imitated bold or slant.
  EXPECT_FALSE(gui.syntheticBold);
  EXPECT_FALSE(gui.syntheticItalic);
  EXPECT_FALSE(qs::text::IsSymbolFontFile(gui.file, gui.index));
}

}  // namespace
