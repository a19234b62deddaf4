// The one command-line reader: each line of words and what it reads as, or
// the error it gives.
#include "host/command.h"
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A null third field marks a switch that takes no value, which is why --any-file=yes is refused
// below. The zero letter gives any-file no short form.
const std::vector<OptionSpec> kOptions = {
    {"out", 'o', "DIR", "where"},
    {"any-file", 0, nullptr, "switch"},
    {"quiet", 'q', nullptr, "quiet"},
    {"help", 'h', nullptr, "help"},
};

// "out=site any-file=  |p.qsp" : options in order with their values, then "|" and the operands.
std::string Shown(const CommandLine& line) {
  // Options and operands come from separate lists, so their order relative to each other is lost:
  // "p.qsp --out site" and "--out site p.qsp" both show as "out=site |p.qsp;".
  std::ostringstream out;
  for (const CommandWord& w : line.Words()) {
    // A word with a null option is skipped here, because the operands are printed after the bar.
    if (w.option != nullptr) out << w.option->name << "=" << w.text << " ";
  }
  out << "|";
  for (const std::string& operand : line.Operands()) out << operand << ";";
  return out.str();
}

// In -osite the rest of the word is the value. In -qo the q takes nothing, so the letter after it
// is read as another option, and o, being last, takes the next word. The first "--" ends the
// options and vanishes, while a second one is an operand.
TEST(CommandLineTest, ReadsTheUsualForms) {
  const struct {
    std::vector<std::string> words;
    const char* read;
  } cases[] = {
      {{"p.qsp", "--out", "site"}, "out=site |p.qsp;"},
      {{"p.qsp", "--out=site"}, "out=site |p.qsp;"},
      {{"--out=a=b", "p"}, "out=a=b |p;"},
      {{"--out="}, "out= |"},
      {{"--out", "--any-file"}, "out=--any-file |"},  // a value is the next word, whatever it looks like
      {{"-o", "site", "-qh"}, "out=site quiet= help= |"},
      {{"-osite"}, "out=site |"},
      {{"-qo", "site"}, "quiet= out=site |"},
      {{"--", "--out", "-q"}, "|--out;-q;"},
      {{"a", "--", "--", "b"}, "|a;--;b;"},
      {{"-", "--any-file"}, "any-file= |-;"},
      {{}, "|"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shown(CommandLine::Read(c.words, kOptions, "see qshost x --help")), c.read) << testing::PrintToString(c.words);
  }
}

// Letters run together are reported one by one: -qx reads q, then fails on x, and the error names
// -x, not the word typed. The DIR in "needs DIR" comes from the option's own entry in kOptions.
TEST(CommandLineTest, ErrorsNameTheOptionAsTyped) {
  const struct {
    std::vector<std::string> words;
    const char* name;
    const char* message;
  } cases[] = {
      {{"--modul", "x"}, "--modul", "unknown option; see qshost x --help"},
      {{"--out"}, "--out", "needs DIR"},
      {{"-o"}, "-o", "needs DIR"},
      {{"--any-file=yes"}, "--any-file", "takes no value"},
      {{"-qx"}, "-x", "unknown option; see qshost x --help"},
      {{"--Out", "x"}, "--Out", "unknown option; see qshost x --help"},
      {{"--ou", "x"}, "--ou", "unknown option; see qshost x --help"},  // no abbreviations
  };
  for (const auto& c : cases) {
    try {
      CommandLine::Read(c.words, kOptions, "see qshost x --help");
      // Reached when Read returns without throwing. Without this line a wrongly accepted case
      // would pass unnoticed.
      ADD_FAILURE() << testing::PrintToString(c.words) << ": accepted";
    } catch (const CommandError& e) {
      EXPECT_EQ(e.status, kExitUsage);
      EXPECT_EQ(e.name, c.name) << testing::PrintToString(c.words);
      EXPECT_EQ(e.message, c.message) << testing::PrintToString(c.words);
    }
  }
}

// The options before a command end at its name; the rest is the command's.
TEST(CommandLineTest, StopsAtTheFirstOperandWhenAsked) {
  // The last argument makes reading stop at "publish". The later --out y and -h stay unread in
  // Rest(), so out keeps the value x and help is not set.
  const CommandLine line = CommandLine::Read({"-q", "--out=x", "publish", "--out", "y", "-h"}, kOptions, "", true);
  EXPECT_EQ(Shown(line), "quiet= out=x |");
  EXPECT_EQ(line.Rest(), (std::vector<std::string>{"publish", "--out", "y", "-h"}));
  EXPECT_EQ(line.Value("out"), "x");
  EXPECT_TRUE(line.Has("quiet"));
  EXPECT_FALSE(line.Has("help"));
}

// Value gives the last of the repeated values, and an empty string, not an error, for an option
// that was not typed.
TEST(CommandLineTest, RepeatedOptionsKeepEveryValueAndTheLastWins) {
  const CommandLine line = CommandLine::Read({"--out", "a", "--out=b"}, kOptions, "");
  EXPECT_EQ(line.Values("out"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(line.Value("out"), "b");
  EXPECT_EQ(line.Value("any-file"), "");
}

// A number outside the range is quoted back bare, and text that is no number stands in quotes.
// Twenty nines do not fit in a long long, yet they must count as out of range. A leading space or
// trailing letters make the text no number at all.
TEST(CommandLineTest, WholeNumbersSayTheirRange) {
  const struct {
    const char* text;
    long long value;  // when accepted
    const char* why;  // when refused
  } cases[] = {
      {"0", 0, nullptr},
      {"9999", 9999, nullptr},
      {"+7", 7, nullptr},
      {"10000", 0, "10000 is out of range (0 to 9999)"},
      {"-5", 0, "-5 is out of range (0 to 9999)"},
      {"99999999999999999999", 0, "99999999999999999999 is out of range (0 to 9999)"},
      {"abc", 0, "'abc' is not a whole number (0 to 9999)"},
      {"", 0, "'' is not a whole number (0 to 9999)"},
      {"-", 0, "'-' is not a whole number (0 to 9999)"},
      {"12px", 0, "'12px' is not a whole number (0 to 9999)"},
      {" 12", 0, "' 12' is not a whole number (0 to 9999)"},
  };
  for (const auto& c : cases) {
    // A null reason marks a case that must be accepted, so the value is compared and the error
    // check below is skipped.
    if (c.why == nullptr) {
      EXPECT_EQ(ReadWholeNumber("interval", c.text, 0, 9999), c.value) << c.text;
      continue;
    }
    try {
      ReadWholeNumber("interval", c.text, 0, 9999);
      ADD_FAILURE() << c.text << ": accepted";
    } catch (const CommandError& e) {
      EXPECT_EQ(e.name, "interval");
      EXPECT_EQ(e.message, c.why);
    }
  }
}

}  // namespace
