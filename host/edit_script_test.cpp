/*
 * Pins down what ParseEditScript and ParseKeyName accept and refuse, with scripts held in string
 * literals, so no dialog or script file is needed. Good scripts are checked field by field on the
 * EditStep values they give. Bad ones must throw a CommandError, whose status, name and message
 * are compared. The later tests turn to very long input and byte-order marks. The tests share no
 * state, so they can run in any order.
 */
#include "host/edit_script.h"

#include "host/command.h"

#include <platform/automation/automation.h>

#include <gtest/gtest.h>

namespace {

using qs::automation::kAlt;
using qs::automation::kControl;
using qs::automation::kShift;

TEST(EditScriptTest, EachStepAndItsArguments) {
  // The text mixes "\n" with "\r\n" and puts spaces before and after one step, so line endings and
  // padding must not reach the targets compared below.
  const std::vector<EditStep> steps = ParseEditScript(
      "# adds two pictures\n"
      "\n"
      "click Add...\r\n"
      "  shift-click   #1239  \n"
      "ctrl-click \"Move Up\"\n"
      "double-click Move Down\n"
      "select-rows 1 3\n"
      "double-click-row 2\n"
      "type \"say \\\"hi\\\" C:\\pics\"\n"
      "key Alt+a\n"
      "key shift+Tab\n"
      "tab Style\n"
      "files a.png \"my pics/b.png\"\n"
      "pick-cell 139\n"
      "pick-colour #FF8000\n"
      "pick-colour Dark Slate Gray\n"
      "screenshot images-page\n"
      "screenshot popup screen\n"
      "screenshot sheet dialogs\n",
      "s.txt");
  // Nineteen lines, less the comment and the empty one, leave seventeen steps.
  ASSERT_EQ(steps.size(), 17u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].kind, EditStep::kClick);
  EXPECT_EQ(steps[0].target, "Add...");
  EXPECT_EQ(steps[1].target, "#1239");
  EXPECT_EQ(steps[1].modifiers, unsigned{kShift});
  EXPECT_EQ(steps[2].target, "Move Up");
  EXPECT_EQ(steps[2].modifiers, unsigned{kControl});
  EXPECT_EQ(steps[3].target, "Move Down") << "an unquoted rest of the line is one name";
  EXPECT_TRUE(steps[3].doubleClick);
  EXPECT_EQ(steps[4].kind, EditStep::kSelectRows);
  EXPECT_EQ(steps[4].rows, (std::vector<int>{1, 3}));
  EXPECT_EQ(steps[5].kind, EditStep::kDoubleClickRow);
  EXPECT_EQ(steps[6].text.ToUtf8(), "say \"hi\" C:\\pics") << "\\\" is a quote, a lone \\ stays";
  EXPECT_EQ(steps[7].key, unsigned{'A'});
  EXPECT_EQ(steps[7].modifiers, unsigned{kAlt});
  EXPECT_EQ(steps[8].key, unsigned{VK_TAB});
  EXPECT_EQ(steps[8].modifiers, unsigned{kShift});
  EXPECT_EQ(steps[9].kind, EditStep::kTab);
  EXPECT_EQ(steps[10].files, (std::vector<std::string>{"a.png", "my pics/b.png"}));
  EXPECT_EQ(steps[11].cell, 139);
  // A COLORREF keeps red in its lowest byte, so #FF8000 is stored as 0x000080FF; taking the hex
  // digits as one number would swap red and blue.
  EXPECT_EQ(steps[12].colour, RGB(0xFF, 0x80, 0x00)) << "red first, as written";
  EXPECT_TRUE(steps[12].target.empty());
  EXPECT_EQ(steps[13].kind, EditStep::kPickColour);
  EXPECT_EQ(steps[13].target, "Dark Slate Gray") << "a colour by its name, the rest of the line";
  EXPECT_EQ(steps[14].area, EditStep::kFrontWindow);
  EXPECT_EQ(steps[15].area, EditStep::kScreen);
  EXPECT_EQ(steps[16].area, EditStep::kDialogs);
}

TEST(EditScriptTest, ALineThatIsNoStepNamesItsFileAndLine) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"press OK", "line 2: press: unknown step 'press'"},
      {"click", "line 2: click: needs a control"},
      {"click #12a", "line 2: click: #ID takes a control id"},
      {"click \"OK", "line 2: click: a quoted text has no closing \""},
      {"type hello", "line 2: type: needs one quoted text"},
      {"key Hyper+A", "line 2: key: unknown key 'Hyper+A'"},
      {"key Tab Tab", "line 2: key: needs a key name"},
      {"select-rows 1 x", "line 2: select-rows: 'x' is not a row number"},
      {"select-rows -1", "line 2: select-rows: '-1' is not a row number"},
      {"double-click-row 1 2", "line 2: double-click-row: needs one row number"},
      {"files", "line 2: files: needs at least one file"},
      {"pick-cell x", "line 2: pick-cell: a cell number counts from 0"},
      {"pick-colour FF8000", "line 2: pick-colour: a colour is #RRGGBB"},
      {"pick-colour #FF80", "line 2: pick-colour: a colour is #RRGGBB"},
      {"pick-colour", "line 2: pick-colour: needs a colour: #RRGGBB or its name"},
      {"screenshot", "line 2: screenshot: needs a name"},
      {"screenshot a b", "line 2: screenshot: needs a name, then optionally 'screen'"},
      {"screenshot ../x", "line 2: screenshot: a screenshot's name is a file name without folders"},
  };
  for (const auto& c : cases) {
    try {
      ParseEditScript(std::string("click OK\n") + c.line + "\n", "s.txt");
      ADD_FAILURE() << c.line << ": accepted";
    } catch (const CommandError& e) {
      EXPECT_EQ(e.status, kExitUsage) << c.line;
      EXPECT_EQ(e.name, "s.txt") << c.line;
      // rfind with position 0 can match only at the start, so this is a prefix test: a message may
      // go on after the expected words.
      EXPECT_EQ(e.message.rfind(c.message, 0), 0u) << c.line << " gave: " << e.message;
    }
  }
}

TEST(EditScriptTest, KeyNames) {
  // Names match in any case ("return"), two names may share a key (Return and Enter), and a letter
  // or digit gives its own character code.
  const struct {
    const char* name;
    unsigned key, modifiers;
  } cases[] = {
      {"Tab", VK_TAB, 0},         {"return", VK_RETURN, 0},   {"Enter", VK_RETURN, 0},
      {"Escape", VK_ESCAPE, 0},   {"Up", VK_UP, 0},           {"Down", VK_DOWN, 0},
      {"Alt+A", 'A', kAlt},       {"Ctrl+A", 'A', kControl},  {"Ctrl+Shift+End", VK_END, kControl | kShift},
      {"7", '7', 0},              {"F1", VK_F1, 0},           {"Space", VK_SPACE, 0},
  };
  for (const auto& c : cases) {
    unsigned key = 0, modifiers = 0;
    ASSERT_TRUE(ParseKeyName(c.name, key, modifiers)) << c.name;
    EXPECT_EQ(key, c.key) << c.name;
    EXPECT_EQ(modifiers, c.modifiers) << c.name;
  }
  unsigned key = 0, modifiers = 0;
  // Refused are an empty name, a modifier without a key, a key after an empty modifier, a known
  // name with more letters behind it, two letters at once and an unknown modifier.
  for (const char* bad : {"", "Alt+", "+A", "Tabby", "AB", "Meta+A"}) EXPECT_FALSE(ParseKeyName(bad, key, modifiers)) << bad;
}

// A key step with a million modifiers is read whole, as one key with the
// modifiers it names (each looked at once: bench/edit_script_bench.cpp shows
// the time growing in step with the length), and so is the script holding it.
TEST(EditScriptTest, AKeyWithAMillionModifiersIsReadWhole) {
  std::string name;
  // The pattern is Ctrl, Ctrl, Shift, repeated, which makes 666,667 Ctrl and 333,333 Shift.
  // Repeats must merge, so the result holds each modifier once.
  for (int i = 0; i < 1000000; ++i) name += i % 3 == 2 ? "Shift+" : "Ctrl+";
  unsigned key = 0, modifiers = 0;
  ASSERT_TRUE(ParseKeyName(name + "End", key, modifiers));
  EXPECT_EQ(key, static_cast<unsigned>(VK_END));
  EXPECT_EQ(modifiers, kControl | kShift);
  // The one unknown modifier comes last, after a million good ones, so reading may not stop early
  // once both modifiers are known.
  EXPECT_FALSE(ParseKeyName(name + "Meta+End", key, modifiers));
  const std::vector<EditStep> steps = ParseEditScript("key " + name + "A\n", "s.txt");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].key, static_cast<unsigned>('A'));
  EXPECT_EQ(steps[0].modifiers, kControl | kShift);
}

// A byte-order mark for UTF-8 is not part of the first step.
TEST(EditScriptTest, AByteOrderMarkBeforeTheFirstStep) {
  // The literal is split because a hex escape takes every hex digit that follows: joined up, the
  // "c" of "click" would become part of the last escape.
  const std::vector<EditStep> steps = ParseEditScript("\xEF\xBB\xBF" "click OK\r\n", "s.txt");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].target, "OK");
  // These are the UTF-16 marks for little-endian and big-endian text. Both must be refused with a
  // message that names the encoding, not reported as an unknown step.
  for (const char* mark : {"\xFF\xFE", "\xFE\xFF"}) {
    try {
      ParseEditScript(std::string(mark) + "click OK", "s.txt");
      ADD_FAILURE() << "accepted";
    } catch (const CommandError& e) {
      EXPECT_EQ(e.status, kExitUsage);
      EXPECT_NE(e.message.find("UTF-16"), std::string::npos) << e.message;
    }
  }
}

}  // namespace
