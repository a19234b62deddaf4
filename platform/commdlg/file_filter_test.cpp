/*
 * Follows a filter from its bar-separated form to a match: FilterFromBars makes the zero-separated
 * text, ParseFilter cuts it into types, and MatchesType or MatchesPattern tries file names against
 * the result. Parsing and type matching take their input from FilterFromBars, so a break there
 * shows in those tests too. The table-driven tests print the inputs of a failing row. The tests
 * share only the constant image filter, so their order does not matter.
 */
#include "platform/commdlg/file_filter.h"

#include <gtest/gtest.h>

#include "platform/testing/test_support.h"

namespace {

using qs::commdlg::FileType;
using qs::commdlg::FilterFromBars;
using qs::commdlg::MatchesPattern;
using qs::commdlg::MatchesType;
using qs::commdlg::ParseFilter;

// The editor's image filter, as its file dialogs pass it.
constexpr const char16_t* kImageFilter =
    u"All Web Images (*.gif,*.jpg,*.jpeg,*.png,*.webp)|*.gif;*.jpg;*.jpeg;*.png;*.webp;|GIF Images "
    u"(*.gif)|*.gif|JPG/JPEG Images (*.jpg,*jpeg)|*.jpg;*jpeg|PNG Images (*.png)|*.png|All Files (*.*)|*.*||";

std::vector<std::string> Patterns(const FileType& t) {
  std::vector<std::string> out;
  for (const auto& p : t.patterns) out.push_back(p.ToUtf8());
  return out;
}

TEST(FileFilterTest, ImageFilterGivesFiveTypes) {
  const std::u16string system = FilterFromBars(kImageFilter);
  const auto types = ParseFilter(system.c_str());
  ASSERT_EQ(types.size(), 5u);
  EXPECT_EQ(types[0].name, u"All Web Images (*.gif,*.jpg,*.jpeg,*.png,*.webp)");
  // The first pattern text ends in ";", which leaves an empty sixth piece; SplitPatterns drops it,
  // so five patterns remain.
  EXPECT_EQ(Patterns(types[0]), (std::vector<std::string>{"*.gif", "*.jpg", "*.jpeg", "*.png", "*.webp"}));
  EXPECT_EQ(types[1].name, u"GIF Images (*.gif)");
  EXPECT_EQ(Patterns(types[2]), (std::vector<std::string>{"*.jpg", "*jpeg"}));
  EXPECT_EQ(Patterns(types[3]), (std::vector<std::string>{"*.png"}));
  EXPECT_EQ(types[4].name, u"All Files (*.*)");
  EXPECT_EQ(Patterns(types[4]), (std::vector<std::string>{"*.*"}));
}

TEST(FileFilterTest, BarsBecomeZerosEndingInTwo) {
  const struct {
    const char16_t* bars;
    // Built with an explicit length, since a string made from the pointer alone would stop at the
    // first zero. "A", zero, "*.a" and two zeros make 7.
    std::u16string system;
  } cases[] = {
      {u"A|*.a||", std::u16string(u"A\0*.a\0\0", 7)},
      {u"A|*.a|", std::u16string(u"A\0*.a\0\0", 7)},  // the closing bar missing
      {u"A|*.a", std::u16string(u"A\0*.a\0\0", 7)},
      {u"", std::u16string(u"\0\0", 2)},
      {nullptr, std::u16string(u"\0\0", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilterFromBars(c.bars), c.system) << (c.bars ? CString(c.bars).ToUtf8() : "null");
  }
}

TEST(FileFilterTest, OddFiltersStillParse) {
  // A name with no pattern text matches everything; blanks around patterns go.
  auto types = ParseFilter(FilterFromBars(u"Text| *.txt ; *.md |Lonely").c_str());
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(Patterns(types[0]), (std::vector<std::string>{"*.txt", "*.md"}));
  // The text ends in "Lonely" and two zeros. Once the name is read, the next character is the
  // final zero, so no pattern text is read.
  EXPECT_TRUE(types[1].patterns.empty());
  EXPECT_TRUE(MatchesType(types[1], u"anything"));
  EXPECT_TRUE(ParseFilter(nullptr).empty());
  EXPECT_TRUE(ParseFilter(u"").empty());
}

// For "beach.jpg.txt" the star first takes "beach" and ".jpg" fits, but name is left over. The
// star then grows until the name ends with the pattern unfinished, hence false.
TEST(FileFilterTest, PatternsMatchAsTheDesktopDoes) {
  const struct {
    const char16_t* name;
    const char16_t* pattern;
    bool matches;
  } cases[] = {
      {u"beach.jpg", u"*.jpg", true},
      {u"BEACH.JPG", u"*.jpg", true},     // case ignored
      {u"beach.jpg.txt", u"*.jpg", false},
      {u"photo.jpeg", u"*jpeg", true},     // the editor's pattern without a point
      {u"notajpeg", u"*jpeg", true},
      {u"README", u"*.*", true},           // "*.*" is every name
      {u"README", u"*.", false},
      {u"a.gif", u"?.gif", true},
      {u"ab.gif", u"?.gif", false},
      {u"x.tar.gz", u"*.*.gz", true},
      {u"aaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*c", false},  // no blow-up on backtracking
      {u"", u"*", true},
      {u"", u"?", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches)
        << CString(c.name).ToUtf8() << " against " << CString(c.pattern).ToUtf8();
  }
}

TEST(FileFilterTest, TypeMatchesAnyOfItsPatterns) {
  const auto types = ParseFilter(FilterFromBars(kImageFilter).c_str());
  EXPECT_TRUE(MatchesType(types[0], u"a.webp"));
  // Matched by the fourth pattern, "*.png", through the lower-casing of both sides.
  EXPECT_TRUE(MatchesType(types[0], u"a.PNG"));
  EXPECT_FALSE(MatchesType(types[0], u"a.bmp"));
  EXPECT_FALSE(MatchesType(types[1], u"a.png"));
  EXPECT_TRUE(MatchesType(types[4], u"a.bmp"));
}

}  // namespace
