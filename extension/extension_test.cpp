/*
 * Drives CQuillsiteExtension directly and through the exported functions, comparing its public
 * fields and the texts in m_mapBreakpoints with literal values. The breakpoint cases share one
 * round: LoadBreakpointData selects a breakpoint and fills three fields from its entry, a test
 * changes a field, and StoreBreakpointData files the fields under the breakpoint then in force.
 * Storing therefore has to come before the next selection, or the change is filed under the wrong
 * key. The bitmap case also needs the module's resources to be reachable.
 */
#include "extension/extension.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Lifts the two protected methods to public so that the tests can call them; it adds no behaviour.
struct Testable : CQuillsiteExtension {
  using CQuillsiteExtension::SetDefaults;
  using CQuillsiteExtension::StoreBreakpointData;
};

CString Entry(const CQuillsiteExtension& x, LPCWSTR key) {
  CString value;
  return x.m_mapBreakpoints.Lookup(key, value) ? value : CString(u"<none>");
}

TEST(Extension, NewObjectHasDefaultsAndOneBreakpointEntry) {
  Testable x;
  EXPECT_EQ(x.m_arrImages.GetSize(), 0);
  EXPECT_EQ(x.m_nBreakpoint, -1);
  EXPECT_EQ(x.m_nID, 0);
  EXPECT_EQ(x.m_nNavOffsetX, 5);
  EXPECT_EQ(x.m_nNavOffsetY, 40);
  EXPECT_EQ(x.m_nNavSize, 32);
  EXPECT_EQ(x.m_nInterval, 3000);
  EXPECT_EQ(x.m_nSpareValue, 800);
  EXPECT_EQ(x.m_bResponsiveCaption, 1);
  EXPECT_EQ(x.m_clrCaptionText, 0xFFFFFFu);
  EXPECT_EQ(x.m_strFontFamily, u"Arial");
  EXPECT_EQ(x.m_nCaptionFontSize, 10);
  EXPECT_EQ(x.m_nCaptionAlign, 1);
  EXPECT_EQ(x.m_nCaptionPadding, 10);
  EXPECT_EQ(x.m_clrNavigation, 0xFFFFFFu);
  EXPECT_EQ(x.m_clrPagination, 0xFFFFFFu);
  EXPECT_EQ(x.m_nPaginationFontSize, 8);
  EXPECT_EQ(x.m_nPaginationPadding, 10);
  EXPECT_EQ(x.m_clrCaptionBack, 0u);
  // The OR of the four sides is zero only when all of them are.
  EXPECT_EQ(x.m_rcPosition.left | x.m_rcPosition.top | x.m_rcPosition.right | x.m_rcPosition.bottom, 0);
  EXPECT_EQ(x.m_mapBreakpoints.GetCount(), 1);
  EXPECT_EQ(Entry(x, u"-1"), u"10|32|5|");
  EXPECT_EQ(x.m_mapBreakpoints.GetBlockSize(), 10);
}

TEST(Extension, SetDefaultsRestoresSettingsButKeepsImagesBreakpointAndOtherEntries) {
  Testable x;
  x.m_arrImages.Add(u"a.jpg|||");
  // Moves the key in force from "-1" to "768", so the store at the end of SetDefaults has a
  // different entry to write.
  x.LoadBreakpointData(768, 0);
  x.m_nNavSize = 40;
  x.m_nInterval = 0;
  x.m_strFontFamily = u"Verdana";
  // Written straight into the map under a breakpoint that is not in force, to show that a reset
  // leaves it alone.
  x.m_mapBreakpoints[u"480"] = u"1|2|3|";
  x.SetDefaults();
  EXPECT_EQ(x.m_nNavSize, 32);
  EXPECT_EQ(x.m_nInterval, 3000);
  EXPECT_EQ(x.m_strFontFamily, u"Arial");
  EXPECT_EQ(x.m_arrImages.GetSize(), 1);
  EXPECT_EQ(x.m_nBreakpoint, 768);
  // The last step files the defaults under the breakpoint in force.
  EXPECT_EQ(Entry(x, u"768"), u"10|32|5|");
  EXPECT_EQ(Entry(x, u"480"), u"1|2|3|");
}

TEST(Extension, TrivialSlotsGiveTheirFixedAnswersForAnyArguments) {
  Testable x;
  EXPECT_EQ(x.GetVersion(), 10);
  // Start values unlike the answer, one of them negative, show that both are overwritten.
  int w = -7, h = 12345;
  x.GetMinimumSize(w, h);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 10);
  EXPECT_EQ(x.UseDIV(), 1);
  EXPECT_EQ(x.GetDisplayMode(), 1);
  EXPECT_EQ(x.GetURLCount(), 0);
  EXPECT_EQ(x.IncludePngFix(), 0);
  for (int arg : {-1, 0, 7}) {
    EXPECT_TRUE(x.GetURL(arg).IsEmpty());
    x.SetURL(arg, u"http://example.invalid/");
  }
  for (CString s : {x.GetStartofPageHTML(), x.GetBeginOfBodyHTML(), x.GetEndOfBodyHTML(), x.GetUniqueName(),
                    x.GetBkColor(), x.GetBkImage(), x.GetTheme()}) {
    EXPECT_TRUE(s.IsEmpty());
  }
  CStringArray resources;
  resources.Add(u"keep");
  x.IncludeResource(resources);
  x.SetStyleSheet(u"body{}");
  x.SetUniqueName(u"name");
  // Still one entry: the list was neither cleared nor added to.
  EXPECT_EQ(resources.GetSize(), 1);
  EXPECT_TRUE(x.GetUniqueName().IsEmpty());
}

TEST(Extension, MoveAndSetIdOnlyStore) {
  Testable x;
  RECT r{1, 2, 300, 400};
  x.Move(&r);
  x.SetID(42);
  EXPECT_EQ(x.m_rcPosition.right, 300);
  EXPECT_EQ(x.m_rcPosition.bottom, 400);
  EXPECT_EQ(x.m_nID, 42);
}

TEST(Breakpoints, SelectingAnUnknownBreakpointKeepsValuesAndStoringAddsIt) {
  Testable x;
  x.LoadBreakpointData(768, 0);
  EXPECT_EQ(x.m_nBreakpoint, 768);
  EXPECT_EQ(x.m_nCaptionFontSize, 10);
  EXPECT_EQ(x.m_nNavSize, 32);
  EXPECT_EQ(x.m_nNavOffsetX, 5);
  // The fields still hold the defaults, so this files 10, 32 and 5 under "768".
  x.StoreBreakpointData();
  EXPECT_EQ(Entry(x, u"768"), u"10|32|5|");
}

TEST(Breakpoints, EachBreakpointBringsBackItsOwnValues) {
  Testable x;
  x.LoadBreakpointData(768, 0);
  x.m_nNavSize = 40;
  // Files 40 under "768" while that breakpoint is in force. The 32 read next comes from the "-1"
  // entry the constructor filed.
  x.StoreBreakpointData();
  // The second argument is given an odd value to show that it has no effect.
  x.LoadBreakpointData(-1, 99);
  EXPECT_EQ(x.m_nNavSize, 32);
  x.LoadBreakpointData(768, 0);
  EXPECT_EQ(x.m_nNavSize, 40);
}

TEST(Breakpoints, EntryPositionsAreReadOneByOne) {
  // An entry is read in the order font size, navigation size, offset. In " -3|+4|5abc|" the
  // leading space is skipped, both signs are accepted and reading stops at the first character
  // that is not a digit, giving -3, 4 and 5.
  struct Case {
    const char16_t* entry;
    int fontSize, navSize, offset;
  } cases[] = {
      {u"12||7|", 12, 99, 7},     // an empty position keeps its field
      {u"x|32|5|", 0, 32, 5},     // a non-empty position is read as _wtoi reads it
      {u" -3|+4|5abc|", -3, 4, 5},
      {u"1", 1, 99, 98},          // missing positions keep their fields
      {u"", 97, 99, 98},
  };
  for (const Case& c : cases) {
    Testable x;
    // Start values that no entry contains: finding 97, 99 or 98 afterwards means that field was
    // kept.
    x.m_nCaptionFontSize = 97, x.m_nNavSize = 99, x.m_nNavOffsetX = 98;
    x.m_mapBreakpoints[u"600"] = c.entry;
    x.LoadBreakpointData(600, 0);
    // The entry is printed as UTF-8 so that a failure names its case in readable text.
    EXPECT_EQ(x.m_nCaptionFontSize, c.fontSize) << CString(c.entry).ToUtf8();
    EXPECT_EQ(x.m_nNavSize, c.navSize) << CString(c.entry).ToUtf8();
    EXPECT_EQ(x.m_nNavOffsetX, c.offset) << CString(c.entry).ToUtf8();
  }
}

TEST(Breakpoints, KeysMustMatchTheDecimalTextExactly) {
  Testable x;
  // 768 is looked up as "768", so this entry is passed over. Were keys compared as numbers, the
  // navigation size would become 2.
  x.m_mapBreakpoints[u"0768"] = u"1|2|3|";
  x.LoadBreakpointData(768, 0);
  EXPECT_EQ(x.m_nBreakpoint, 768);
  EXPECT_EQ(x.m_nNavSize, 32);
}

TEST(Exports, ToolbarTextAndDescriptionFollowLstrcpynRules) {
  // Filled without a zero, so the one that ends "Lumi" must come from the copy: five places hold
  // four characters and the zero.
  WCHAR small[5] = {u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(GetToolbarText(small, 5), 5);
  EXPECT_EQ(CString(small), u"Lumi");
  WCHAR big[64];
  EXPECT_EQ(GetToolbarText(big, 64), 8);
  EXPECT_EQ(CString(big), u"Lumireel");
  // One place short for the eight characters and their zero. The result is 8, as with the big
  // buffer, but here it equals the size and the last character is lost.
  WCHAR exact[8];
  EXPECT_EQ(GetToolbarText(exact, 8), 8);
  EXPECT_EQ(CString(exact), u"Lumiree");
  WCHAR description[128];
  const int length = GetDescription(description, 128);
  EXPECT_EQ(CString(description), u"Implements a responsive image slideshow with thumbnails");
  EXPECT_EQ(length, 55);
  EXPECT_EQ(GetDescription(description, 10), 10);
  // With no buffer nothing is written, and the length of 8 is capped at the size, 0.
  EXPECT_EQ(GetToolbarText(nullptr, 0), 0);
}

TEST(Exports, ToolbarBitmapIsANewSixteenBySixteenBitmapForTheCaller) {
  // Taken before the first load and compared at the end: deleting the two bitmaps has to bring the
  // count back, so a load that left another GDI object behind would fail.
  const int before = QsGdiObjectCount();
  HBITMAP first = GetToolbarBitmap();
  HBITMAP second = GetToolbarBitmap();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);  // nothing is cached: each caller owns its own
  BITMAP info{};
  ASSERT_NE(GetObjectW(first, sizeof(info), &info), 0);
  EXPECT_EQ(info.bmWidth, 16);
  EXPECT_EQ(info.bmHeight, 16);
  EXPECT_EQ(info.bmBitsPixel, 24);
  EXPECT_TRUE(DeleteObject(first));
  EXPECT_TRUE(DeleteObject(second));
  EXPECT_EQ(QsGdiObjectCount(), before);
}

TEST(Exports, ObjectsAreCreatedWithDefaultsAndDeletedThroughTheExports) {
  CQuillsiteExtension* object = CreateExtensionObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->m_nInterval, 3000);
  DeleteExtensionObject(object);
  DeleteExtensionObject(nullptr);
}

}  // namespace
