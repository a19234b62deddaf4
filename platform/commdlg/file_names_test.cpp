#include "platform/commdlg/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_support.h"

namespace {

using namespace qs::commdlg;

std::vector<std::string> Utf8(const std::vector<CString>& v) {
  std::vector<std::string> out;
  for (const auto& s : v) out.push_back(s.ToUtf8());
  return out;
}

// A buffer the size the caller gives, filled with a marker so that what the
// dialog wrote and what it left stand apart.
struct Buffer {
  explicit Buffer(DWORD size, DWORD flags) : chars(size + 8, u'#') {
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = chars.data();
    ofn.nMaxFile = size;
    ofn.Flags = flags;
  }
  std::u16string Written(size_t n) const { return std::u16string(chars.data(), n); }
  std::vector<std::string> Walk() const {
    std::vector<std::string> out;
    for (POSITION pos = FirstPathPosition(ofn); pos != nullptr;) out.push_back(NextPathName(ofn, pos).ToUtf8());
    return out;
  }
  std::u16string chars;
  OPENFILENAMEW ofn{};
};

TEST(TypedNamesTest, QuotedListsOrOneName) {
  const struct {
    const char16_t* typed;
    std::vector<std::string> names;
  } cases[] = {
      {u"beach.jpg", {"beach.jpg"}},
      {u"  my beach.jpg ", {"my beach.jpg"}},                   // blanks inside one name stay
      {u"\"a.jpg\" \"b.jpg\"", {"a.jpg", "b.jpg"}},
      {u"\"a b.jpg\"\"c.jpg\"", {"a b.jpg", "c.jpg"}},          // no blank between
      {u"\"a.jpg\" b.jpg", {"a.jpg", "b.jpg"}},                 // an unquoted one among them
      {u"\"only.jpg\"", {"only.jpg"}},
      {u"\"open.jpg", {"open.jpg"}},                            // the closing quote missing
      {u"\"\" \"x.png\"", {"x.png"}},
      {u"   ", {}},
      {nullptr, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(SplitTypedNames(c.typed)), c.names) << (c.typed ? CString(c.typed).ToUtf8() : "null");
  }
}

TEST(StoreSelectionTest, OneNameIsItsFullPath) {
  Buffer b(MAX_PATH, OFN_HIDEREADONLY);
  ASSERT_EQ(StoreSelection(b.ofn, u"\\tmp\\pics", {u"beach.2020.jpg"}), 0u);
  EXPECT_EQ(b.Written(25), std::u16string(u"\\tmp\\pics\\beach.2020.jpg\0", 25));
  EXPECT_EQ(b.ofn.nFileOffset, 10);
  EXPECT_EQ(b.ofn.nFileExtension, 21);
  EXPECT_EQ(b.Walk(), std::vector<std::string>{"\\tmp\\pics\\beach.2020.jpg"});

  // In the root no second separator; a name without a point has its
  // extension offset at the end.
  Buffer root(MAX_PATH, 0);
  ASSERT_EQ(StoreSelection(root.ofn, u"\\", {u"README"}), 0u);
  EXPECT_EQ(root.Written(8), std::u16string(u"\\README\0", 8));
  EXPECT_EQ(root.ofn.nFileExtension, 7);
}

TEST(StoreSelectionTest, SeveralNamesInTheMultipleSelectionForm) {
  Buffer b(6500, OFN_ALLOWMULTISELECT | OFN_NOVALIDATE | OFN_HIDEREADONLY);
  ASSERT_EQ(StoreSelection(b.ofn, u"\\tmp\\pics", {u"a.jpg", u"b c.png"}), 0u);
  EXPECT_EQ(b.Written(25), std::u16string(u"\\tmp\\pics\0a.jpg\0b c.png\0\0", 25));
  EXPECT_EQ(b.ofn.nFileOffset, 10);
  EXPECT_EQ(b.ofn.nFileExtension, 0);
  EXPECT_EQ(b.Walk(), (std::vector<std::string>{"\\tmp\\pics\\a.jpg", "\\tmp\\pics\\b c.png"}));

  // One name chosen in a multiple-selection dialog is its full path, closed
  // by two zeros, and walks as one path.
  Buffer one(6500, OFN_ALLOWMULTISELECT);
  ASSERT_EQ(StoreSelection(one.ofn, u"\\tmp\\pics", {u"a.jpg"}), 0u);
  EXPECT_EQ(one.Written(17), std::u16string(u"\\tmp\\pics\\a.jpg\0\0", 17));
  EXPECT_EQ(one.Walk(), std::vector<std::string>{"\\tmp\\pics\\a.jpg"});
}

TEST(StoreSelectionTest, TooSmallWritesOnlyTheSizeNeeded) {
  // "\d\0a\0b\0\0" needs 9 characters: 8 is one too few, 9 fits exactly.
  const DWORD flags = OFN_ALLOWMULTISELECT;
  Buffer small(8, flags);
  EXPECT_EQ(StoreSelection(small.ofn, u"\\dd", {u"a", u"b"}), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  EXPECT_EQ(small.Written(3), std::u16string(u"\x0009\0#", 3));
  Buffer exact(9, flags);
  EXPECT_EQ(StoreSelection(exact.ofn, u"\\dd", {u"a", u"b"}), 0u);
  EXPECT_EQ(exact.Written(10), std::u16string(u"\\dd\0a\0b\0\0#", 10));

  // A single path longer than the buffer.
  Buffer single(5, 0);
  EXPECT_EQ(StoreSelection(single.ofn, u"\\dd", {u"abc"}), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  EXPECT_EQ(single.chars[0], 8);

  // Many names into the editor's 6500 characters: 400 names of 20 make
  // 8401 with the folder.
  std::vector<CString> many;
  for (int i = 0; i < 400; ++i) {
    CString n;
    n.Format(u"picture-%06d.jpeg", i);  // 19 characters and a zero
    many.push_back(n);
  }
  Buffer editor(6500, flags);
  EXPECT_EQ(StoreSelection(editor.ofn, u"\\p", many), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  EXPECT_EQ(editor.chars[0], 3 + 400 * 20 + 1);
}

TEST(StoreSelectionTest, FileTitleGetsTheName) {
  Buffer b(MAX_PATH, 0);
  WCHAR title[6];
  b.ofn.lpstrFileTitle = title;
  b.ofn.nMaxFileTitle = 6;
  ASSERT_EQ(StoreSelection(b.ofn, u"\\x", {u"long-name.gif"}), 0u);
  EXPECT_EQ(std::u16string(title), u"long-");  // cut to the title buffer
}

TEST(PathIterationTest, NeverReadsPastTheBuffer) {
  // A buffer whose last text has no closing zero within nMaxFile.
  std::u16string raw(u"\\f\0one\0two", 10);
  OPENFILENAMEW ofn{};
  ofn.lpstrFile = raw.data();
  ofn.nMaxFile = 10;
  ofn.Flags = OFN_ALLOWMULTISELECT;
  std::vector<std::string> walked;
  for (POSITION pos = FirstPathPosition(ofn); pos != nullptr;) walked.push_back(NextPathName(ofn, pos).ToUtf8());
  EXPECT_EQ(walked, (std::vector<std::string>{"\\f\\one", "\\f\\two"}));

  WCHAR empty[4] = {0, u'x', 0, 0};
  ofn.lpstrFile = empty;
  ofn.nMaxFile = 4;
  EXPECT_EQ(FirstPathPosition(ofn), nullptr);
}

}  // namespace
