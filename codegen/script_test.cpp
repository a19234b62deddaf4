/*
 * Checks the header script that the extension generates by comparing it with text rebuilt here
 * line by line. Two inputs shape that script: whether there are images, and whether the interval
 * is above zero. The fixture adds one image before each of its tests, so they see the full script
 * and vary the interval, while the empty slideshow is tested on an extension made without the
 * fixture. A single expected text serves the fixture's full comparisons, because only the timer
 * line comes and goes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "codegen/test_text.h"
#include "extension/extension.h"

namespace {

// Pass the timer line without its line ending, which CrLfLines adds, or null when no timer is
// expected.
std::string ExpectedScript(const char* autoplayLine) {
  std::string text = CrLfLines({
      "<script type=\"text/javascript\">",
      "   var slideIndex_$ID$ = 1;",
      "   var slideTimer_$ID$ = null;",
      "   function showSlide_$ID$(index, onclick) ",
      "   {",
      "      if (onclick) clearInterval(slideTimer_$ID$);",
      "      let i;",
      "      let element = document.getElementById('$ID$');",
      "      let slides = element.querySelectorAll('.slide');",
      "      let thumbs = element.querySelectorAll('.image');",
      "      let title = element.querySelector('.title');",
      "      if (index > slides.length) {slideIndex_$ID$ = 1}",
      "      if (index < 1) {slideIndex_$ID$ = slides.length}",
      "      for (i = 0; i < slides.length; i++) ",
      "      {",
      "         slides[i].style.display = 'none';",
      "      }",
      "      for (i = 0; i < thumbs.length; i++)",
      "      {",
      "         thumbs[i].className = thumbs[i].className.replace(' active', '');",
      "      }",
      "      slides[slideIndex_$ID$-1].style.display = 'block';",
      "      thumbs[slideIndex_$ID$-1].className += ' active';",
      "      title.innerHTML = thumbs[slideIndex_$ID$-1].alt;",
      "   }",
      "document.addEventListener('DOMContentLoaded', function(event)",
      "{",
      "   showSlide_$ID$(slideIndex_$ID$, false);",
  });
  // The timer line belongs inside the load listener, after the first show call and before the
  // closing "});", so the text is joined in three pieces.
  if (autoplayLine != nullptr) text += CrLfLines({autoplayLine});
  text += CrLfLines({"});", "</script>"});
  return text;
}

class ScriptTest : public ::testing::Test {
 protected:
  // One image is enough to get past the generator's early return for an empty slideshow. Its name
  // and title do not enter the script.
  void SetUp() override { ext->m_arrImages.Add(u"C:\\p\\a.jpg||A|"); }
  std::unique_ptr<CQuillsiteExtension> ext{new CQuillsiteExtension};
};

TEST_F(ScriptTest, DefaultIntervalStartsAutoplay) {
  // Pins the constructor's default, on which the 3000 in the expected line depends.
  ASSERT_EQ(ext->m_nInterval, 3000);
  EXPECT_EQ(Utf8(ext->GetHeaderHtml()),
            ExpectedScript("   slideTimer_$ID$ = setInterval(function () "
                           "{showSlide_$ID$(++slideIndex_$ID$, false)}, 3000);"));
}

// Zero turns automatic advance off, and so does a negative interval, which
// the Style page stores as typed: a timer that fires as fast as the browser
// allows would flash the page.
TEST_F(ScriptTest, IntervalZeroOrNegativeHasNoTimerButKeepsItsVariable) {
  for (const int interval : {0, -1, -5, -250, INT32_MIN}) {
    ext->m_nInterval = interval;
    EXPECT_EQ(Utf8(ext->GetHeaderHtml()), ExpectedScript(nullptr)) << interval;
  }
}

TEST_F(ScriptTest, IntervalEntersAsDecimal) {
  for (const auto& [interval, text] : {std::pair<int, const char*>{1, "false)}, 1);"}, {250, "false)}, 250);"},
                                       {INT32_MAX, "false)}, 2147483647);"}}) {
    ext->m_nInterval = interval;
    // Only the tail is compared: the end of the timer line, then the closing lines. For 250 the
    // script must end in "false)}, 250);" followed by "});" and the closing tag.
    EXPECT_NE(Utf8(ext->GetHeaderHtml()).find(std::string(text) + "\r\n});\r\n</script>\r\n"), std::string::npos)
        << interval;
  }
}

// An empty slideshow has arrows that call the function, and nothing to show.
TEST(ScriptEmptyTest, NoImagesDefinesWhatTheArrowsCall) {
  const std::string expected = CrLfLines({
      "<script type=\"text/javascript\">",
      "   var slideIndex_$ID$ = 1;",
      "   var slideTimer_$ID$ = null;",
      "   function showSlide_$ID$(index, onclick) ",
      "   {",
      "   }",
      "</script>",
  });
  // Not a ScriptTest, since that fixture would already have added an image.
  std::unique_ptr<CQuillsiteExtension> ext(new CQuillsiteExtension);
  EXPECT_EQ(Utf8(ext->GetHeaderHtml()), expected);
  // The interval makes no difference here, because the generator returns before reading it.
  ext->m_nInterval = 0;
  EXPECT_EQ(Utf8(ext->GetHeaderHtml()), expected);
}

TEST_F(ScriptTest, DocumentReadyScriptIsEmpty) {
  EXPECT_TRUE(ext->GetDocumentReadyScript().IsEmpty());
  ext->m_nInterval = 0;
  ext->m_arrImages.RemoveAll();
  EXPECT_TRUE(ext->GetDocumentReadyScript().IsEmpty());
}

}  // namespace
