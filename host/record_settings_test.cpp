#include "host/record_settings.h"

#include <gtest/gtest.h>

namespace {

// The font family stands in the page's style sheet between double quotes,
// inside a <style> element: what would end the string, bend it, end the
// element or the line is refused, and the record keeps its name.
TEST(RecordSettings, FontNamesThatCannotStandInAStyleSheetAreRefused) {
  const SettingInfo& font = *FindSetting("font-family");
  const std::pair<const char*, bool> cases[] = {
      {"Times New Roman", true},
      {"Noto Sans CJK JP", true},
      {"Caf\xC3\xA9 Sans, serif", true},
      {"Arial\"; } body { display: none; } x { \"", false},
      {"Arial</style><script>alert(1)</script>", false},
      {"Back\\slash", false},
      {"Tab\tbed", false},
      {"Line\nbreak", false},
      {"C1\xC2\x85" "control", false},
      {"", false},
  };
  for (const auto& [name, accepted] : cases) {
    SlideshowRecord record;
    std::string why;
    EXPECT_EQ(SetSettingValue(record, font, name, why), accepted) << name;
    EXPECT_EQ(record.fontFamily.ToUtf8(), accepted ? name : "Arial") << name;
    EXPECT_EQ(why.empty(), accepted) << name;
  }
  SlideshowRecord record;
  std::string why;
  SetSettingValue(record, font, "a<b", why);
  EXPECT_EQ(why, "'a<b' cannot stand in a style sheet's font list (no \", \\, <, > or control characters)");
}

}  // namespace
