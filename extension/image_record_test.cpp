/*
 * Splits record texts with ImageRecord::Split, joins the result again and compares both with
 * literal values, then checks the four fields against AfxExtractSubString, the splitter they have
 * to agree with.
 */
#include <gtest/gtest.h>

#include "extension/image_record.h"

namespace {

// Lets fields be compared with plain literals and printed readably on failure.
std::string Utf8(const CString& text) { return text.ToUtf8(); }

TEST(ImageRecordTest, SplitsLikeTheClassLibraryAndJoinsAllFourFields) {
  const struct {
    const char16_t* text;
    const char* file;
    const char* thumbnail;
    const char* title;
    const char* description;
    // Differs from `text` when the input has fewer or more than four fields: "a.jpg" gains three
    // bars and "a|b|c|d|e|f" loses its last two fields.
    const char* joined;
  } cases[] = {
      {u"C:\\a.jpg|C:\\t.png|Beach|Sand", "C:\\a.jpg", "C:\\t.png", "Beach", "Sand", "C:\\a.jpg|C:\\t.png|Beach|Sand"},
      {u"a.jpg", "a.jpg", "", "", "", "a.jpg|||"},
      {u"a.jpg||Title", "a.jpg", "", "Title", "", "a.jpg||Title|"},
      {u"", "", "", "", "", "|||"},
      {u"|||", "", "", "", "", "|||"},
      {u"a|b|c|d|e|f", "a", "b", "c", "d", "a|b|c|d"},  // fields after the fourth are not read
      {u"<b>x</b>|&amp;|\"q\"|", "<b>x</b>", "&amp;", "\"q\"", "", "<b>x</b>|&amp;|\"q\"|"},
  };
  for (const auto& c : cases) {
    const ImageRecord record = ImageRecord::Split(c.text);
    const std::string input = Utf8(CString(c.text));
    EXPECT_EQ(Utf8(record.file), c.file) << input;
    EXPECT_EQ(Utf8(record.thumbnail), c.thumbnail) << input;
    EXPECT_EQ(Utf8(record.title), c.title) << input;
    EXPECT_EQ(Utf8(record.description), c.description) << input;
    EXPECT_EQ(Utf8(record.Join()), c.joined) << input;
    for (int field = 0; field < 4; ++field) {
      CString expected;
      AfxExtractSubString(expected, c.text, field, u'|');
      // Must list the members in record order, as `field` is also the index given to
      // AfxExtractSubString.
      const CString* got[] = {&record.file, &record.thumbnail, &record.title, &record.description};
      EXPECT_EQ(Utf8(*got[field]), Utf8(expected)) << input << " field " << field;
    }
  }
  // Null is read as an empty text.
  EXPECT_EQ(Utf8(ImageRecord::Split(nullptr).Join()), "|||");
}

}  // namespace
