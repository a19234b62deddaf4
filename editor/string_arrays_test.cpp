/*
 * Runs StringArraysEqual over a table of array pairs built from literal texts. Each pair is
 * compared both ways round, since the answer must not depend on the order of the arguments.
 */
#include "editor/string_arrays.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

void Fill(CStringArray& array, std::initializer_list<LPCWSTR> texts) {
  for (LPCWSTR t : texts) array.Add(t);
}

TEST(StringArraysEqualTest, SameCountAndCaseSensitiveEqualElements) {
  const struct {
    std::initializer_list<LPCWSTR> first, second;
    BOOL equal;
  } cases[] = {
      {{}, {}, TRUE},
      {{u"a|||"}, {u"a|||"}, TRUE},
      {{u"a|||", u"b|||"}, {u"a|||", u"b|||"}, TRUE},
      {{u"a|||", u"b|||"}, {u"b|||", u"a|||"}, FALSE},  // reordered
      {{u"C:\\a.jpg|||"}, {u"C:\\A.jpg|||"}, FALSE},   // case only
      {{u"a|||"}, {u"a|||", u"a|||"}, FALSE},           // one more
      {{u"a|||", u"a|||"}, {u"a|||"}, FALSE},
      {{u""}, {}, FALSE},                               // an empty text is an element
      {{u"a"}, {u"a|||"}, FALSE},                       // the texts, not the fields they read as
  };
  for (const auto& c : cases) {
    // New arrays for each case, because Fill only appends.
    CStringArray first, second;
    Fill(first, c.first);
    Fill(second, c.second);
    EXPECT_EQ(StringArraysEqual(first, second), c.equal) << first.GetSize() << " vs " << second.GetSize();
    // Swapping also puts the longer array second, where a loop over the first alone would miss the
    // extra element.
    EXPECT_EQ(StringArraysEqual(second, first), c.equal) << "either way round";
  }
}

}  // namespace
