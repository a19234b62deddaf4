// The one reader of qshost's command lines, shared by every command and by the
// options before the command name. It follows the usual conventions:
//   --name VALUE and --name=VALUE alike; -h, -q (letters may be grouped: -qh);
//   "--" ends the options, so every later word is an operand; a lone "-" is an
//   operand; an option's value is the next word whatever it looks like.
// Words keep their order, so options that apply to the next operand (the
// image options of `new`) are read where they stand.
// Errors are CommandError with status 2 naming the option as typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct OptionSpec {
  const char* name;   // long form without "--": "out"
  char letter;        // short form ('q' for -q), or 0
  const char* value;  // the value's name in help ("DIR"), or null for a switch
  const char* help;   // one line for --help
};

// One word read: an option with its value (empty for a switch), or an operand.
struct CommandWord {
  const OptionSpec* option;  // null for an operand
  std::string text;          // the value or the operand
};

class CommandLine {
 public:
  CommandLine() = default;
  // Reads every word. With stopAtOperand the first operand ends the reading:
  // it and the words after it are left for Rest() (the command and its words).
  // `helpHint` ends an unknown option's message: "see qshost publish --help".
  static CommandLine Read(const std::vector<std::string>& words, const std::vector<OptionSpec>& options,
                          const std::string& helpHint, bool stopAtOperand = false);

  const std::vector<CommandWord>& Words() const { return m_words; }
  std::vector<std::string> Operands() const;
  bool Has(std::string_view name) const;
  // The value last given to the option, or empty.
  std::string Value(std::string_view name) const;
  // Every value given to a repeatable option, in order.
  std::vector<std::string> Values(std::string_view name) const;
  // With stopAtOperand: the operand that ended the reading and the words after it.
  const std::vector<std::string>& Rest() const { return m_rest; }

 private:
  std::vector<CommandWord> m_words;
  std::vector<std::string> m_rest;
};

// -h/--help, -q/--quiet and --version, which every command takes.
const std::vector<OptionSpec>& CommonOptions();

// A whole number from the command line within [minimum, maximum]. Throws
// CommandError (status 2) naming `name`: "'abc' is not a whole number (0 to
// 9999)" or "99999999999 is out of range (0 to 9999)".
long long ReadWholeNumber(const std::string& name, const std::string& text, long long minimum, long long maximum);
// The same check without throwing: false with the reason in `why`.
bool CheckWholeNumber(const std::string& text, long long minimum, long long maximum, long long& value,
                      std::string& why);

// The option list of a help text: one line per option, the value's name after it.
std::string OptionHelp(const std::vector<OptionSpec>& options);
