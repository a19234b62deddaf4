// The module's embedded resources, found the way the module finds them: through
// the resource chain that its start-up linked it into.
#include <platform/core/cstring.h>
#include <platform/resources/dialog_template.h>
#include <platform/resources/module.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "res/embedded_resources.h"

namespace {

// Style bits with the values the system gives them (named apart from the
// platform's own constants, which this test does not depend on).
constexpr DWORD kWsPopup = 0x80000000, kWsChild = 0x40000000, kWsVisible = 0x10000000,
                kWsDisabled = 0x08000000, kWsCaption = 0x00C00000, kWsBorder = 0x00800000,
                kWsVscroll = 0x00200000, kWsSysmenu = 0x00080000, kWsTabstop = 0x00010000;
// kDsSetFont is also tested alone: without it a template carries no font name or size. The image
// dialog has it together with kDsFixedSys, the pair that asks for the shell's dialog font.
constexpr DWORD kDsSetFont = 0x40, kDsModalFrame = 0x80, kDsFixedSys = 0x08;
// kLvsReport is a value of the two-bit view field, not a flag of its own; the other three are
// flags.
constexpr DWORD kLvsReport = 0x1, kLvsSingleSel = 0x4, kLvsShowSelAlways = 0x8, kLvsNoSortHeader = 0x8000;
constexpr DWORD kUdsAll = 0x02 | 0x04 | 0x10 | 0x20 | 0x80;  // set buddy int, align right, auto buddy, arrow keys, no thousands
constexpr DWORD kCbsDropDownList = 0x3, kCbsSort = 0x100;
constexpr DWORD kEsAutoHScroll = 0x80, kEsNumber = 0x2000, kEsReadOnly = 0x800, kEsMultiline = 0x4;
constexpr DWORD kSsCenterImage = 0x200;

// Copies the bytes out, so callers can index them freely. A missing resource gives an empty
// vector, which the tests either assert against or, for the absent manifest, expect.
std::vector<BYTE> Resource(LPCWSTR name, LPCWSTR type) {
  // Searches the chain for the module that holds this resource. The handle it gives must be used
  // for the calls below too, since the found resource belongs to that module.
  HINSTANCE module = AfxFindResourceHandle(name, type);
  HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {};
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  return std::vector<BYTE>(data, data + SizeofResource(module, found));
}

// Copies four bytes, as `at` need not be aligned. Reading past the end gives 0 instead of touching
// memory outside the block, so checks that expect 0 prove something only after the size has been
// checked.
DWORD Dword(const std::vector<BYTE>& b, size_t at) {
  DWORD v = 0;
  if (at + 4 <= b.size()) std::memcpy(&v, &b[at], 4);
  return v;
}
// The two-byte counterpart of Dword, with the same answer of 0 past the end.
WORD Word(const std::vector<BYTE>& b, size_t at) {
  WORD v = 0;
  if (at + 2 <= b.size()) std::memcpy(&v, &b[at], 2);
  return v;
}

TEST(ModuleResources, AreEmbeddedAndReachedThroughTheResourceChain) {
  // Checked first, so that an empty embedded block is reported as such and not as a failed lookup.
  ASSERT_GT(g_lumireelResourcesSize, 0u);
  // A handle alone proves little, because the search falls back to the program when nothing in the
  // chain has the resource. Hence the comparison with the program's handle and the direct lookup
  // after it.
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(32552), RT_BITMAP);
  ASSERT_NE(module, nullptr);
  EXPECT_NE(module, AfxGetInstanceHandle()) << "found in the module, not the program's fallback";
  EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(32552), RT_BITMAP), nullptr);
}

TEST(ModuleResources, ToolbarBitmapIs16By16With24BitsUncompressed) {
  const std::vector<BYTE> dib = Resource(MAKEINTRESOURCEW(32552), RT_BITMAP);
  // A row is 16 pixels of 3 bytes, 48 in all and already a multiple of four, so rows have no
  // padding. Sixteen rows make 768 bytes after the 40-byte header. An assertion, as the loop below
  // relies on this layout.
  ASSERT_EQ(dib.size(), 40u + 768u) << "the DIB without the file header";
  EXPECT_EQ(Dword(dib, 0), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(static_cast<LONG>(Dword(dib, 4)), 16);
  // Positive, so the rows are stored bottom-up.
  EXPECT_EQ(static_cast<LONG>(Dword(dib, 8)), 16);
  EXPECT_EQ(Word(dib, 12), 1) << "planes";
  EXPECT_EQ(Word(dib, 14), 24) << "bits per pixel";
  EXPECT_EQ(Dword(dib, 16), 0u) << "BI_RGB";
  EXPECT_EQ(Dword(dib, 32), 0u) << "no palette";
  // A picture, not a flat square.
  std::map<DWORD, int> colours;
  // Walks the pixels three bytes at a time straight across row ends, which works because rows have
  // no padding. The three bytes form one key, so the map's size is the number of different
  // colours.
  for (size_t p = 40; p + 3 <= dib.size(); p += 3) ++colours[dib[p] | (dib[p + 1] << 8) | (dib[p + 2] << 16)];
  EXPECT_GE(colours.size(), 5u);
}

// The version block as a tree of keys: "StringFileInfo/040904b0/CompanyName".
void ReadVersionBlock(const std::vector<BYTE>& b, size_t at, size_t end, const std::u16string& path,
                      std::map<std::u16string, std::u16string>& values, std::vector<BYTE>& fixed) {
  // A node starts with three words: its whole length, the length of its value and the value's
  // type. A zero-ended key follows, then the value and the child nodes, which start on four-byte
  // boundaries. This loop walks the siblings between `at` and `end`; fewer than 6 bytes left
  // cannot hold another node.
  while (at + 6 <= end) {
    const WORD length = Word(b, at), valueLength = Word(b, at + 2), type = Word(b, at + 4);
    // A length below 6 could not cover the node's own header, and 0 would keep the loop in one
    // place. A length past `end` would run into the parent's neighbour. Either ends the walk of
    // this level.
    if (length < 6 || at + length > end) return;
    size_t p = at + 6;
    std::u16string key;
    // Also stops at the node's end, in case the key has no closing zero.
    for (; p + 2 <= at + length && Word(b, p) != 0; p += 2) key.push_back(static_cast<char16_t>(Word(b, p)));
    // Steps over the key's zero and rounds up to a multiple of four. For "VS_VERSION_INFO" at
    // offset 0 the key ends at 6 + 30 = 36, the zero at 38, and the value starts at 40.
    p = (p + 2 + 3) & ~size_t{3};
    const std::u16string here = path.empty() ? key : path + u"/" + key;
    if (type == 1) {  // text, length in characters with the zero
      std::u16string value;
      // Leaves out the closing zero: a stored length of 9 gives the 8 characters of "Lumireel".
      // The second condition keeps the read inside the node.
      for (size_t i = 0; i + 1 < valueLength && p + 2 * i + 2 <= at + length; ++i)
        value.push_back(static_cast<char16_t>(Word(b, p + 2 * i)));
      values[here] = value;
      // The value's length is in characters, so it counts double here; in the binary branch it is
      // already in bytes.
      p += 2 * valueLength;
    } else {
      // An empty path means the root node, whose binary value is the fixed version structure.
      // Binary values deeper in the tree are stepped over without being kept.
      if (path.empty()) fixed.assign(b.begin() + static_cast<std::ptrdiff_t>(p), b.begin() + static_cast<std::ptrdiff_t>(p + valueLength));
      p += valueLength;
    }
    p = (p + 3) & ~size_t{3};
    // The children fill the rest of this node. For a node without any, `p` has reached its end and
    // the call returns at once.
    ReadVersionBlock(b, p, at + length, here, values, fixed);
    // A node's length leaves out the padding after it, so the next sibling is found by rounding
    // up.
    at = (at + length + 3) & ~size_t{3};
  }
}

TEST(ModuleResources, VersionIs1000WithTheModulesStrings) {
  const std::vector<BYTE> block = Resource(MAKEINTRESOURCEW(1), RT_VERSION);
  ASSERT_FALSE(block.empty());
  std::map<std::u16string, std::u16string> values;
  std::vector<BYTE> fixed;
  ReadVersionBlock(block, 0, block.size(), u"", values, fixed);
  // Asserted before the fields are read, because several of them are expected to be 0 and Dword
  // would answer 0 for a missing block too.
  ASSERT_EQ(fixed.size(), 52u) << "VS_FIXEDFILEINFO";
  EXPECT_EQ(Dword(fixed, 0), 0xFEEF04BDu) << "signature";
  // A version takes two double words of two numbers each, the higher number in the upper half:
  // 0x00010000 is 1.0, and the 0 that follows completes 1.0.0.0.
  EXPECT_EQ(Dword(fixed, 8), 0x00010000u) << "file version 1.0";
  EXPECT_EQ(Dword(fixed, 12), 0x00000000u) << "file version .0.0";
  EXPECT_EQ(Dword(fixed, 16), 0x00010000u) << "product version 1.0";
  EXPECT_EQ(Dword(fixed, 20), 0x00000000u) << "product version .0.0";
  EXPECT_EQ(Dword(fixed, 36), 2u) << "file type: a library";

  const std::u16string table = u"VS_VERSION_INFO/StringFileInfo/040904b0/";
  // Indexing the map with a key that was not read gives an empty text, so a missing string fails
  // its comparison and the others are still checked.
  EXPECT_EQ(values[table + u"CompanyName"], u"Lumireel");
  EXPECT_EQ(values[table + u"FileDescription"], u"Lumireel slideshow module");
  EXPECT_EQ(values[table + u"ProductName"], u"Lumireel");
  EXPECT_EQ(values[table + u"OriginalFilename"], u"lumireel.qsm");
  EXPECT_EQ(values[table + u"FileVersion"], u"1.0.0.0");
  EXPECT_EQ(values[table + u"ProductVersion"], u"1.0.0.0");
}

TEST(ModuleResources, ManifestTwoRunsAsInvokerAndIsDpiAware) {
  const std::vector<BYTE> bytes = Resource(MAKEINTRESOURCEW(2), RT_MANIFEST);
  const std::string text(bytes.begin(), bytes.end());
  // A search in the raw text, not a parse: another order of attributes or other spacing in the
  // manifest would fail here.
  EXPECT_NE(text.find("requestedExecutionLevel level=\"asInvoker\""), std::string::npos) << text;
  // Starts at the ">" so that the opening tag may carry attributes, such as a namespace.
  EXPECT_NE(text.find(">true</dpiAware>"), std::string::npos) << text;
  EXPECT_TRUE(Resource(MAKEINTRESOURCEW(1), RT_MANIFEST).empty()) << "a library carries manifest 2 only";
}

TEST(ModuleResources, IconGroupsHold16And32PixelImages) {
  for (WORD group : {31013, 31717, 31718}) {
    SCOPED_TRACE(testing::Message() << "icon group " << group);
    const std::vector<BYTE> dir = Resource(MAKEINTRESOURCEW(group), RT_GROUP_ICON);
    ASSERT_GE(dir.size(), 6u);
    EXPECT_EQ(Word(dir, 0), 0);
    EXPECT_EQ(Word(dir, 2), 1) << "icons, not cursors";
    const WORD count = Word(dir, 4);
    // A 6-byte header and 14 bytes per image, so two images make 34 bytes. This has to hold before
    // the loop, which indexes `dir` directly.
    ASSERT_EQ(dir.size(), 6u + 14u * count);
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
      // Within an entry the width is at byte 0, the bits per pixel at 6, the image's byte count at
      // 8 and its resource ID at 12. The second entry starts at 20.
      const size_t e = 6 + 14 * i;
      const int size = dir[e];
      sizes.push_back(size);
      EXPECT_EQ(Word(dir, e + 6), 32) << "bits per pixel";
      // The group holds just the directory; the pixels are in a separate icon resource that the
      // entry names by ID.
      const std::vector<BYTE> image = Resource(MAKEINTRESOURCEW(Word(dir, e + 12)), RT_ICON);
      ASSERT_EQ(image.size(), Dword(dir, e + 8));
      EXPECT_EQ(Dword(image, 0), 40u);
      EXPECT_EQ(static_cast<int>(Dword(image, 4)), size);
      // An icon's header gives the height of the colour picture and the mask stacked together, so
      // 32 for the 16-pixel image and 64 for the 32-pixel one.
      EXPECT_EQ(static_cast<int>(Dword(image, 8)), 2 * size) << "colour and mask";
      EXPECT_EQ(Word(image, 14), 32);
    }
    // Checks the order as well as the sizes.
    EXPECT_EQ(sizes, (std::vector<int>{16, 32}));
  }
}

// --- Dialog templates, control by control as their tables give them ---

enum class Kind { ListView, Button, DefButton, GroupBox, Label, Edit, DropList, SortedDropList, Spin };

// One expected control, with position and size in dialog units. Several controls share the ID -1,
// so a row is matched with its control by place in the table, not by ID.
struct Control {
  int id;
  Kind kind;
  std::u16string text;
  short x, y, cx, cy;
};

// A template names a window class either by a number, for the system's basic controls, or by text.
// Passing a null name accepts the number alone; passing atom 0 with a name is how the common
// controls are asked for.
bool IsClass(const DialogNameOrId& c, WORD atom, LPCWSTR name) {
  if (c.isNumber) return c.number == atom;
  return name != nullptr && c.text.CompareNoCase(name) == 0;  // class names ignore case
}

// Checks what all controls share first, then the style bits that make up the expected kind. The
// trace names the control, since a failure in here would otherwise not tell which table row it
// came from.
void ExpectControl(const DialogItemTemplate& item, const Control& want) {
  SCOPED_TRACE(testing::Message() << "control " << want.id << " \"" << CString(want.text.c_str()).ToUtf8() << "\"");
  EXPECT_EQ(item.id, want.id);
  EXPECT_EQ(item.title.text.Str(), want.text);
  // A title may also be a resource number. An empty text alone would not rule that out, so it is
  // checked separately.
  EXPECT_FALSE(item.title.isNumber);
  EXPECT_EQ((std::vector<int>{item.x, item.y, item.cx, item.cy}), (std::vector<int>{want.x, want.y, want.cx, want.cy}));
  const DWORD s = item.style;
  EXPECT_EQ(s & (kWsChild | kWsVisible), kWsChild | kWsVisible);
  // True only when all the given bits are set; a plain AND would be satisfied by one of them.
  auto has = [s](DWORD bits) { return (s & bits) == bits; };
  switch (want.kind) {
    case Kind::ListView:
      EXPECT_TRUE(IsClass(item.windowClass, 0, u"SysListView32"));
      // The view is a number in the low two bits. Testing the report bit alone would also accept
      // 3, the plain list view.
      EXPECT_EQ(s & 0x3, kLvsReport);
      EXPECT_TRUE(has(kLvsShowSelAlways | kLvsNoSortHeader | kWsBorder | kWsTabstop));
      EXPECT_FALSE(s & kLvsSingleSel) << "several rows may be selected";
      break;
    case Kind::Button:
    case Kind::DefButton:
      EXPECT_TRUE(IsClass(item.windowClass, QS_DLG_CLASS_BUTTON, nullptr));
      // The low four bits hold the button's type as a number. They are compared whole because the
      // group box's 7 also contains the bit of the default button's 1.
      EXPECT_EQ(s & 0xF, want.kind == Kind::DefButton ? 1u : 0u) << "push button";
      EXPECT_TRUE(has(kWsTabstop));
      break;
    case Kind::GroupBox:
      EXPECT_TRUE(IsClass(item.windowClass, QS_DLG_CLASS_BUTTON, nullptr));
      EXPECT_EQ(s & 0xF, 7u) << "group box";
      EXPECT_FALSE(s & kWsTabstop);
      break;
    case Kind::Label:
      EXPECT_TRUE(IsClass(item.windowClass, QS_DLG_CLASS_STATIC, nullptr));
      // The label's type is the number in the low five bits, where 0 is left-aligned text.
      EXPECT_EQ(s & 0x1F, 0u) << "left-aligned";
      EXPECT_TRUE(has(kSsCenterImage)) << "vertically centred";
      EXPECT_FALSE(s & kWsTabstop);
      break;
    case Kind::Edit:
      EXPECT_TRUE(IsClass(item.windowClass, QS_DLG_CLASS_EDIT, nullptr));
      EXPECT_TRUE(has(kWsBorder | kWsTabstop | kEsAutoHScroll));
      // Without the number style even the boxes with a spin accept letters or stay empty, so the
      // code that reads them cannot count on digits.
      EXPECT_FALSE(s & (kEsNumber | kEsReadOnly | kEsMultiline)) << "takes any text on one line";
      break;
    case Kind::DropList:
    case Kind::SortedDropList:
      EXPECT_TRUE(IsClass(item.windowClass, QS_DLG_CLASS_COMBOBOX, nullptr));
      // Here 3 is one value, not two flags: 1 and 2 alone are the kinds with an edit field.
      EXPECT_EQ(s & 0x3, kCbsDropDownList) << "list only, no typing";
      // Compared both ways, because sorting a list meant to keep its order is as wrong as not
      // sorting the font list. Sorted, the alignments would begin with "center", while
      // m_nCaptionAlign counts left, center, right from 0.
      EXPECT_EQ((s & kCbsSort) != 0, want.kind == Kind::SortedDropList);
      EXPECT_TRUE(has(kWsTabstop));
      break;
    case Kind::Spin:
      EXPECT_TRUE(IsClass(item.windowClass, 0, u"msctls_updown32"));
      // Includes the automatic buddy style, which ties a spin to the control just before it in the
      // template.
      EXPECT_TRUE(has(kUdsAll));
      EXPECT_FALSE(s & kWsTabstop);
      break;
  }
}

DialogTemplate LoadTemplate(WORD id) {
  const std::vector<BYTE> bytes = Resource(MAKEINTRESOURCEW(id), RT_DIALOG);
  DialogTemplate t;
  // Reported without stopping, as an ASSERT cannot be used in a function that returns a value. A
  // template that failed to parse then shows up again in the callers' checks.
  EXPECT_TRUE(QsParseDialogTemplate(bytes.data(), bytes.size(), t)) << "template " << id;
  return t;
}

void ExpectControls(const DialogTemplate& t, const std::vector<Control>& table) {
  // Keeps the loop inside both lists. A failed assertion leaves this helper only; the calling test
  // goes on.
  ASSERT_EQ(t.items.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) ExpectControl(t.items[i], table[i]);
}

void ExpectPropertyPage(const DialogTemplate& t, const char16_t* title, short cx, short cy) {
  EXPECT_EQ(t.title.Str(), title);
  EXPECT_EQ(t.cx, cx);
  EXPECT_EQ(t.cy, cy);
  // The caption style is two bits, one of them the border bit, so the whole mask is compared
  // instead of testing for a non-zero result.
  EXPECT_EQ(t.style & (kWsChild | kWsDisabled | kWsCaption | kDsSetFont), kWsChild | kWsDisabled | kWsCaption | kDsSetFont);
  // The page is a child of the property sheet, which decides when it is shown, so it must not be a
  // popup or start visible.
  EXPECT_FALSE(t.style & (kWsPopup | kWsVisible));
  EXPECT_TRUE(t.hasFont);
  EXPECT_EQ(t.faceName.Str(), u"MS Sans Serif");
  EXPECT_EQ(t.pointSize, 8);
}

TEST(ModuleResources, ImagesPageTemplate) {
  const DialogTemplate t = LoadTemplate(32551);
  ExpectPropertyPage(t, u"Images", 380, 340);
  // The order is part of the check, because the Tab key follows it. The "&" marks the access key:
  // A, E, R, M, U and D, with "Re&move All" using M because "&Remove" has R.
  ExpectControls(t, {
      {287, Kind::ListView, u"List1", 13, 16, 292, 310},
      {1239, Kind::Button, u"&Add...", 313, 16, 50, 14},
      {5013, Kind::Button, u"&Edit...", 313, 34, 50, 14},
      {1347, Kind::Button, u"&Remove", 313, 52, 50, 14},
      {303, Kind::Button, u"Re&move All", 313, 70, 50, 14},
      {291, Kind::Button, u"Move &Up", 313, 106, 50, 14},
      {292, Kind::Button, u"Move &Down", 313, 124, 50, 14},
      {-1, Kind::GroupBox, u"", 6, 4, 366, 331},
  });
}

TEST(ModuleResources, ImageDialogTemplate) {
  const DialogTemplate t = LoadTemplate(32553);
  EXPECT_EQ(t.title.Str(), u"Image");
  EXPECT_EQ(t.cx, 350);
  EXPECT_EQ(t.cy, 116);
  // Unlike the property pages this is a window of its own: a popup that starts visible and
  // enabled, with a system menu.
  const DWORD styles = kWsPopup | kWsVisible | kWsCaption | kWsSysmenu | kDsModalFrame | kDsSetFont | kDsFixedSys;
  EXPECT_EQ(t.style & styles, styles);
  EXPECT_FALSE(t.style & (kWsChild | kWsDisabled));
  EXPECT_EQ(t.faceName.Str(), u"MS Shell Dlg");
  EXPECT_EQ(t.pointSize, 8);
  // IDs need to be unique within one dialog only: 287 is the description box here and the list on
  // the images page. 1 and 2 are the standard OK and Cancel IDs, which Enter and Escape trigger.
  ExpectControls(t, {
      {-1, Kind::GroupBox, u"General", 6, 4, 338, 84},
      {-1, Kind::Label, u"Filename:", 12, 16, 47, 12},
      {285, Kind::Edit, u"", 61, 16, 218, 12},
      {128, Kind::Button, u"&Browse...", 283, 16, 50, 14},
      {-1, Kind::Label, u"Thumbnail:", 12, 33, 47, 12},
      {288, Kind::Edit, u"", 61, 33, 218, 12},
      {129, Kind::Button, u"&Browse...", 283, 33, 50, 14},
      {-1, Kind::Label, u"Title:", 12, 50, 47, 12},
      {286, Kind::Edit, u"", 61, 50, 272, 12},
      {-1, Kind::Label, u"Description:", 12, 67, 47, 12},
      {287, Kind::Edit, u"", 61, 67, 272, 12},
      {1, Kind::DefButton, u"OK", 239, 96, 50, 14},
      {2, Kind::Button, u"Cancel", 294, 96, 50, 14},
  });
}

TEST(ModuleResources, StylePageTemplate) {
  const DialogTemplate t = LoadTemplate(32550);
  ExpectPropertyPage(t, u"Style", 380, 204);
  // Each spin has to stay right behind its edit box. A control put between them would become the
  // spin's buddy instead.
  ExpectControls(t, {
      {-1, Kind::GroupBox, u"Pagination", 6, 4, 366, 50},
      {-1, Kind::Label, u"Color:", 12, 16, 44, 12},
      {158, Kind::Button, u"Pagination", 79, 16, 85, 12},
      {-1, Kind::Label, u"Font size:", 187, 18, 55, 12},
      {5046, Kind::DropList, u"", 265, 18, 40, 99},
      {-1, Kind::Label, u"Offset:", 12, 34, 63, 12},
      {146, Kind::Edit, u"", 79, 34, 40, 12},
      {5093, Kind::Spin, u"Spin1", 120, 33, 11, 14},
      {-1, Kind::GroupBox, u"Navigation", 6, 58, 366, 68},
      {-1, Kind::Label, u"Navigation:", 12, 70, 44, 12},
      {157, Kind::Button, u"Navigation", 79, 70, 85, 12},
      {-1, Kind::Label, u"Size:", 187, 70, 46, 12},
      {1074, Kind::Edit, u"", 265, 70, 40, 12},
      {5076, Kind::Spin, u"Spin1", 301, 70, 11, 13},
      {-1, Kind::Label, u"Offset horizontal:", 12, 88, 66, 12},
      {1079, Kind::Edit, u"", 79, 88, 40, 12},
      {5081, Kind::Spin, u"Spin1", 120, 87, 11, 13},
      {-1, Kind::Label, u"Offset vertical:", 187, 88, 63, 12},
      {147, Kind::Edit, u"", 265, 88, 40, 12},
      {5094, Kind::Spin, u"Spin1", 295, 87, 11, 14},
      {-1, Kind::Label, u"Interval:", 12, 106, 63, 12},
      {148, Kind::Edit, u"", 80, 106, 40, 12},
      {5095, Kind::Spin, u"Spin1", 120, 106, 11, 14},
      {-1, Kind::Label, u"Background color:", 187, 178, 66, 12},
      {160, Kind::Button, u"Background", 265, 178, 85, 12},
      {-1, Kind::GroupBox, u"Caption", 6, 130, 366, 69},
      {-1, Kind::Label, u"Font family:", 12, 142, 44, 12},
      {5043, Kind::SortedDropList, u"", 79, 142, 85, 99},
      {-1, Kind::Label, u"Text:", 12, 178, 46, 12},
      {151, Kind::Button, u"Text", 79, 178, 85, 12},
      {-1, Kind::Label, u"Padding:", 187, 142, 61, 12},
      {1077, Kind::Edit, u"", 265, 142, 40, 12},
      {5079, Kind::Spin, u"Spin1", 299, 142, 11, 13},
      {-1, Kind::Label, u"Font size:", 12, 160, 55, 12},
      {5042, Kind::DropList, u"", 79, 160, 40, 99},
      {-1, Kind::Label, u"Text alignment:", 187, 160, 51, 12},
      {5044, Kind::DropList, u"", 265, 160, 40, 99},
  });
  // The font and size lists scroll; every spin's buddy is the edit box just
  // before it.
  const std::map<int, int> buddies = {{5093, 146}, {5076, 1074}, {5081, 1079}, {5094, 147}, {5095, 148}, {5079, 1077}};
  // Starts at 1 because a spin is compared with the item before it.
  for (size_t i = 1; i < t.items.size(); ++i) {
    const DialogItemTemplate& item = t.items[i];
    if (item.id == 5046 || item.id == 5043 || item.id == 5042) {
      // Lets a list longer than its dropped-down height be scrolled. The 99 in the table is that
      // height, not the height of the closed box.
      EXPECT_TRUE(item.style & kWsVscroll) << item.id;
    }
    // Tested first, since at() throws for an ID that is not in the map.
    if (buddies.count(item.id)) {
      EXPECT_EQ(t.items[i - 1].id, buddies.at(item.id)) << "buddy of spin " << item.id;
    }
  }
}

TEST(ModuleResources, StylePageInitialisationFillsTheAlignmentList) {
  const std::vector<BYTE> bytes = Resource(MAKEINTRESOURCEW(32550), RT_DLGINIT);
  std::vector<DlgInitEntry> entries;
  ASSERT_TRUE(QsParseDlgInit(bytes.data(), bytes.size(), entries));
  // Asserted so that the loop below can index three entries.
  ASSERT_EQ(entries.size(), 3u);
  const char16_t* texts[] = {u"left", u"center", u"right"};
  for (size_t i = 0; i < 3; ++i) {
    // The three entries go to one list, and their order here is the order in which the texts are
    // added to it.
    EXPECT_EQ(entries[i].controlId, 5044);
    EXPECT_EQ(entries[i].message, QS_DLGINIT_CB_ADDSTRING);
    EXPECT_EQ(entries[i].text.Str(), texts[i]);
    // Asserted because back() must not be called on an empty vector.
    ASSERT_FALSE(entries[i].data.empty());
    EXPECT_EQ(entries[i].data.back(), 0) << "stored with its terminating zero";
    // The texts are stored with one byte per character, not two: "left" takes 5 bytes with its
    // zero, "center" 7 and "right" 6.
    EXPECT_EQ(entries[i].data.size(), std::u16string(texts[i]).size() + 1);
  }
}

}  // namespace
