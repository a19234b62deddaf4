/*
 * Checks both resource parsers against byte images built in memory. TemplateWriter appends fields
 * in file order and pads items to four bytes, SampleTemplate combines the main variants into one
 * dialog, and DlgInit builds control-content lists. The tests read good images field by field,
 * then damage or shorten copies of them and expect failure. The writer's calls must follow the
 * format's order, because nothing in it checks the sequence.
 */
#include <platform/resources/dialog_template.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes a DLGTEMPLATEEX the way the resource compiler lays it out.
class TemplateWriter {
 public:
  TemplateWriter& Word(WORD v) {
    m_bytes.push_back(static_cast<BYTE>(v));
    m_bytes.push_back(static_cast<BYTE>(v >> 8));
    return *this;
  }
  // The low word goes first, and Word puts the low byte first, so 0x11 becomes 11 00 00 00.
  TemplateWriter& Dword(DWORD v) { return Word(static_cast<WORD>(v)).Word(static_cast<WORD>(v >> 16)); }
  TemplateWriter& Text(const std::u16string& s) {
    for (char16_t c : s) Word(c);
    return Word(0);
  }
  TemplateWriter& Number(WORD n) { return Word(0xFFFF).Word(n); }
  // Pads relative to the start of the image: a size of 26 grows to 28, and a multiple of four
  // stays as it is.
  TemplateWriter& Align() {
    while (m_bytes.size() % 4) m_bytes.push_back(0);
    return *this;
  }
  // Writes the 26 fixed bytes, with position 0, 0 and size 380 by 204. The caller must append
  // menu, class and title, then the font fields if style has the font bit.
  TemplateWriter& Header(DWORD style, WORD count) {
    Word(1).Word(0xFFFF).Dword(0x11).Dword(0x22).Dword(style).Word(count);
    return Word(0).Word(0).Word(380).Word(204);
  }
  // Aligns first, then writes the 24 fixed bytes. The caller must append class, title and the
  // creation data count, even when that count is zero. The casts keep the bit pattern of negative
  // positions, so -5 is stored as 0xFFFB.
  TemplateWriter& Item(DWORD style, short x, short y, short cx, short cy, DWORD id) {
    Align().Dword(0).Dword(0x200).Dword(style);
    return Word(static_cast<WORD>(x)).Word(static_cast<WORD>(y)).Word(static_cast<WORD>(cx))
        .Word(static_cast<WORD>(cy)).Dword(id);
  }
  std::vector<BYTE> Bytes() const { return m_bytes; }

 private:
  std::vector<BYTE> m_bytes;
};

constexpr DWORD kSetFont = 0x40;

std::vector<BYTE> SampleTemplate() {
  TemplateWriter w;
  w.Header(0x48C00000 | kSetFont, 3).Word(0).Word(0).Text(u"Style");
  w.Word(8).Word(400).Word(0x0100).Text(u"MS Sans Serif");  // italic 0, charset 1
  w.Item(0x50000007, 6, 4, 366, 50, 0xFFFFFFFF).Number(0x0080).Text(u"Pagination").Word(0);
  w.Item(0x50010000, -5, 16, 85, 12, 158).Text(u"SysListView32").Text(u"").Word(3);
  // The bytes are BB AA CC 00, and the count of 3 leaves the last one out. The data starts at an
  // even offset, so the parser stops at an odd one and aligns to the same place as the writer,
  // which is one byte further on.
  w.Word(0xAABB).Word(0x00CC);  // three bytes of creation data, then padding
  w.Item(0x50000003, 1, 2, 3, 4, 5044).Number(0x0082).Number(31013).Word(0);
  return w.Bytes();
}

TEST(DialogTemplateTest, ReadsHeaderFontAndItemsInOrder) {
  const std::vector<BYTE> bytes = SampleTemplate();
  DialogTemplate t;
  ASSERT_TRUE(QsParseDialogTemplate(bytes.data(), bytes.size(), t));
  EXPECT_EQ(t.helpId, 0x11u);
  EXPECT_EQ(t.exStyle, 0x22u);
  EXPECT_EQ(t.style, 0x48C00040u);
  EXPECT_EQ(t.cx, 380);
  EXPECT_EQ(t.cy, 204);
  EXPECT_FALSE(t.menu.isNumber);
  EXPECT_TRUE(t.menu.text.IsEmpty());
  EXPECT_EQ(t.title.Str(), u"Style");
  ASSERT_TRUE(t.hasFont);
  EXPECT_EQ(t.pointSize, 8);
  EXPECT_EQ(t.weight, 400);
  EXPECT_EQ(t.italic, 0);
  EXPECT_EQ(t.charset, 1);
  EXPECT_EQ(t.faceName.Str(), u"MS Sans Serif");

  ASSERT_EQ(t.items.size(), 3u);
  const DialogItemTemplate& group = t.items[0];
  // The stored id 0xFFFFFFFF must come back as -1.
  EXPECT_EQ(group.id, -1);
  EXPECT_TRUE(group.windowClass.Is(QS_DLG_CLASS_BUTTON));
  EXPECT_EQ(group.title.text.Str(), u"Pagination");
  EXPECT_EQ(group.style, 0x50000007u);
  EXPECT_EQ(group.exStyle, 0x200u);
  EXPECT_EQ((std::vector<int>{group.x, group.y, group.cx, group.cy}), (std::vector<int>{6, 4, 366, 50}));

  const DialogItemTemplate& list = t.items[1];
  EXPECT_EQ(list.id, 158);
  EXPECT_EQ(list.x, -5) << "positions are signed";
  EXPECT_FALSE(list.windowClass.isNumber);
  EXPECT_EQ(list.windowClass.text.Str(), u"SysListView32");
  EXPECT_TRUE(list.title.text.IsEmpty());
  EXPECT_EQ(list.creationData, (std::vector<BYTE>{0xBB, 0xAA, 0xCC}));

  const DialogItemTemplate& icon = t.items[2];
  EXPECT_EQ(icon.id, 5044);
  EXPECT_TRUE(icon.windowClass.Is(QS_DLG_CLASS_STATIC));
  EXPECT_TRUE(icon.title.Is(31013)) << "a title may be a resource number";
}

TEST(DialogTemplateTest, FontFieldsOnlyWithSetFont) {
  TemplateWriter w;
  // Bit 0x40 is clear, so the item follows the title directly, after alignment. A parser that
  // expected font fields here would take them from the item and misread the rest.
  w.Header(0x80000000, 1).Number(7).Text(u"CLASS").Text(u"No font");
  w.Item(0x50000000, 0, 0, 10, 10, 1).Number(0x0081).Text(u"x").Word(0);
  const std::vector<BYTE> bytes = w.Bytes();
  DialogTemplate t;
  ASSERT_TRUE(QsParseDialogTemplate(bytes.data(), bytes.size(), t));
  EXPECT_FALSE(t.hasFont);
  EXPECT_TRUE(t.menu.Is(7));
  EXPECT_EQ(t.windowClass.text.Str(), u"CLASS");
  ASSERT_EQ(t.items.size(), 1u);
  EXPECT_TRUE(t.items[0].windowClass.Is(QS_DLG_CLASS_EDIT));
}

TEST(DialogTemplateTest, RejectsOtherFormsAndDamage) {
  const std::vector<BYTE> good = SampleTemplate();
  // Each damaged case changes a copy of the good image. Offset 0 is the version, 2 the signature
  // and 16 the low byte of the item count, so raising that from 3 to 4 asks for an item that is
  // not there.
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"empty", {}},
      {"the older form without the signature", [&] { auto b = good; b[2] = b[3] = 0; return b; }()},
      {"version 2", [&] { auto b = good; b[0] = 2; return b; }()},
      {"more items than the data holds", [&] { auto b = good; b[16] = 4; return b; }()},
      {"creation data past the end", [&] { auto b = good; b.resize(b.size() - 2); b[b.size() - 2] = 0xFF; return b; }()},
  };
  for (const Case& c : cases) {
    DialogTemplate t;
    // Starting from a non-empty title shows that the parser clears old contents even when it
    // fails.
    t.title = u"stale";
    EXPECT_FALSE(QsParseDialogTemplate(c.bytes.data(), c.bytes.size(), t)) << c.what;
    EXPECT_TRUE(t.items.empty() && t.title.IsEmpty()) << c.what << ": the result is left empty";
  }
  DialogTemplate t;
  // The size claims 100 bytes, so only the null check can prevent a read.
  EXPECT_FALSE(QsParseDialogTemplate(nullptr, 100, t));
}

TEST(DialogTemplateTest, EveryTruncationFailsWithoutReadingPastTheEnd) {
  const std::vector<BYTE> full = SampleTemplate();
  // The sample ends with the last item's creation data count, so even the prefix one byte short is
  // incomplete. Copying each prefix into its own vector puts the end of the data at the end of the
  // elements, where a memory checker can notice reads beyond it.
  for (size_t n = 0; n < full.size(); ++n) {
    std::vector<BYTE> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    DialogTemplate t;
    EXPECT_FALSE(QsParseDialogTemplate(prefix.data(), prefix.size(), t)) << n << " bytes";
  }
}

// Each entry is an 8-byte head followed by the text and its zero, which the length includes:
// "left" has length 5 and takes 13 bytes. Entries are not padded. The end marker is a lone zero
// id, with no message or length after it.
std::vector<BYTE> DlgInit(std::initializer_list<std::pair<WORD, std::string>> items, bool terminated = true) {
  std::vector<BYTE> out;
  for (const auto& [id, text] : items) {
    TemplateWriter e;
    e.Word(id).Word(QS_DLGINIT_CB_ADDSTRING).Dword(static_cast<DWORD>(text.size() + 1));
    const std::vector<BYTE> head = e.Bytes();
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
  }
  if (terminated) out.insert(out.end(), {0, 0});
  return out;
}

TEST(DlgInitTest, ReadsEntriesUpToTheEndMarker) {
  // Byte 0x80 tells Windows-1252 from plain widening: it must become U+20AC, not U+0080. The
  // repeated id 5044 must give two entries in order, not one merged entry.
  const std::vector<BYTE> bytes = DlgInit({{5044, "left"}, {5044, "center"}, {17, "caf\xE9 \x80"}});
  std::vector<DlgInitEntry> entries;
  ASSERT_TRUE(QsParseDlgInit(bytes.data(), bytes.size(), entries));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].controlId, 5044);
  EXPECT_EQ(entries[0].message, QS_DLGINIT_CB_ADDSTRING);
  EXPECT_EQ(entries[0].text.Str(), u"left");
  EXPECT_EQ(entries[0].data, (std::vector<BYTE>{'l', 'e', 'f', 't', 0}));
  EXPECT_EQ(entries[1].text.Str(), u"center");
  EXPECT_EQ(entries[2].controlId, 17);
  EXPECT_EQ(entries[2].text.Str(), u"caf\u00E9 \u20AC") << "narrow text is Windows-1252";

  // A list with only the marker is valid, and it must also remove the three entries left from the
  // call above.
  std::vector<BYTE> onlyMarker = {0, 0};
  ASSERT_TRUE(QsParseDlgInit(onlyMarker.data(), onlyMarker.size(), entries));
  EXPECT_TRUE(entries.empty());
}

TEST(DlgInitTest, RejectsMissingMarkerAndOverlongEntries) {
  std::vector<DlgInitEntry> entries;
  const std::vector<BYTE> unterminated = DlgInit({{5044, "left"}}, false);
  EXPECT_FALSE(QsParseDlgInit(unterminated.data(), unterminated.size(), entries));
  // The one entry was complete, but without the marker it must not reach the caller.
  EXPECT_TRUE(entries.empty());

  std::vector<BYTE> overlong = DlgInit({{5044, "left"}});
  overlong[4] = 0xFF;  // length 255 with 7 bytes left
  EXPECT_FALSE(QsParseDlgInit(overlong.data(), overlong.size(), entries));

  // The entries take 13 and 14 bytes and the marker 2. Prefixes of 13 and 27 bytes end exactly
  // between entries and must still fail, because no marker follows.
  const std::vector<BYTE> full = DlgInit({{5044, "left"}, {5044, "right"}});
  for (size_t n = 0; n < full.size(); ++n) {
    std::vector<BYTE> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(QsParseDlgInit(prefix.data(), prefix.size(), entries)) << n << " bytes";
  }
}

}  // namespace
