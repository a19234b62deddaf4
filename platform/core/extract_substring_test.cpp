/*
 * Runs AfxExtractSubString over a table of texts and indexes, then once without a separator
 * argument to pin the default.
 */
#include <platform/core/cstring.h>

#include "platform/testing/test_support.h"

namespace {

TEST(AfxExtractSubString, FieldsAtIndex) {
  struct Case {
    LPCWSTR text;
    int index;
    BOOL found;
    LPCWSTR field;
  } cases[] = {
      {u"a|b|c", 0, TRUE, u"a"},
      {u"a|b|c", 2, TRUE, u"c"},
      {u"a|b|c", 3, FALSE, u""},
      {u"a|b|", 2, TRUE, u""},  // a separator at the end opens an empty field
      {u"a|b|", 3, FALSE, u""},
      {u"||x", 1, TRUE, u""},
      {u"||x", 2, TRUE, u"x"},
      {u"", 0, TRUE, u""},
      {u"", 1, FALSE, u""},
      {u"img.jpg", 0, TRUE, u"img.jpg"},
      {u"img.jpg", 1, FALSE, u""},
      {u"a|b", -1, FALSE, u""},
      {nullptr, 0, FALSE, u""},
  };
  for (const Case& c : cases) {
    // Filled beforehand so that the rows with FALSE prove the result is emptied on failure too,
    // not left as it was.
    CString field(u"stale");
    EXPECT_EQ(AfxExtractSubString(field, c.text, c.index, u'|'), c.found)
        << (c.text ? CString(c.text).ToUtf8() : "null") << " #" << c.index;
    // For "||x" at index 1 one separator is skipped and the next ends the field at once, giving an
    // empty field that is still found.
    EXPECT_EQ(field, CString(c.field)) << (c.text ? CString(c.text).ToUtf8() : "null") << " #" << c.index;
  }
}

TEST(AfxExtractSubString, DefaultSeparatorIsLineFeed) {
  CString field;
  EXPECT_TRUE(AfxExtractSubString(field, u"one\ntwo", 1));
  EXPECT_EQ(field, CString(u"two"));
}

}  // namespace
