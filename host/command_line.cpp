/*
 * Turns a list of words into options and operands in their original order, using a table of option
 * descriptions. The reader resolves each option against that table and stores a pointer to its
 * entry, and the query methods then scan the stored words by name. Number checking comes
 * separately, in one form that reports a reason and one that throws it. The help formatter lays
 * out the same kind of table.
 */
#include "host/command_line.h"

#include "host/command.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

const OptionSpec* FindLong(const std::vector<OptionSpec>& options, std::string_view name) {
  for (const OptionSpec& o : options) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

const OptionSpec* FindLetter(const std::vector<OptionSpec>& options, char letter) {
  for (const OptionSpec& o : options) {
    // A letter of 0 means the option has no short form, so it must not match.
    if (o.letter != 0 && o.letter == letter) return &o;
  }
  return nullptr;
}

std::string ValueName(const OptionSpec& option) { return option.value != nullptr ? option.value : "a value"; }

}  // namespace

// The words read keep pointers into `options`, so that vector must outlive the returned
// CommandLine and must not be resized meanwhile.
CommandLine CommandLine::Read(const std::vector<std::string>& words, const std::vector<OptionSpec>& options,
                              const std::string& helpHint, bool stopAtOperand) {
  CommandLine line;
  bool optionsEnded = false;
  size_t i = 0;
  // One option as typed, with the value attached to its word (--out=DIR, -oDIR) or null.
  auto take = [&](const OptionSpec* option, const std::string& typed, const std::string* attached) {
    if (option == nullptr) throw CommandError{kExitUsage, "unknown option; " + helpHint, typed};
    if (option->value == nullptr) {
      if (attached != nullptr) throw CommandError{kExitUsage, "takes no value", typed};
      line.m_words.push_back(CommandWord{option, std::string()});
    } else if (attached != nullptr) {
      line.m_words.push_back(CommandWord{option, *attached});
    } else if (i + 1 < words.size()) {
      // Advancing the shared index uses up the next word, so the main loop does not read it again.
      // In "--out -- x" the value is "--" and options have not ended.
      line.m_words.push_back(CommandWord{option, words[++i]});
    } else {
      throw CommandError{kExitUsage, "needs " + ValueName(*option), typed};
    }
  };
  for (; i < words.size(); ++i) {
    const std::string& word = words[i];
    // The size test makes a lone "-" an operand. After a "--" this is false for every word, so a
    // second "--" is an operand too.
    const bool looksLikeOption = !optionsEnded && word.size() > 1 && word[0] == '-';
    if (!looksLikeOption) {
      if (stopAtOperand) {
        line.m_rest.assign(words.begin() + static_cast<long>(i), words.end());
        return line;
      }
      line.m_words.push_back(CommandWord{nullptr, word});
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word[1] == '-') {
      const size_t eq = word.find('=');
      // For "--out=DIR" the '=' is at 5, so the name is the 3 characters from 2, "out". "--out="
      // attaches an empty value, which is not null, so the next word is not taken.
      const std::string name = word.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
      take(FindLong(options, name), "--" + name, eq == std::string::npos ? nullptr : &value);
    } else {
      // -qh: switches by their letters; a letter that takes a value takes the
      // rest of the word or the next word.
      for (size_t k = 1; k < word.size(); ++k) {
        const OptionSpec* option = FindLetter(options, word[k]);
        const std::string rest = word.substr(k + 1);
        // The rest of the word is a value only if this letter takes one: "-oDIR" gives "DIR",
        // while in "-qh" the "h" is read as the next switch.
        const bool valueHere = option != nullptr && option->value != nullptr && !rest.empty();
        take(option, std::string("-") + word[k], valueHere ? &rest : nullptr);
        // The pointer cannot be null here, since take throws for an unknown letter.
        if (option->value != nullptr) break;
      }
    }
  }
  return line;
}

std::vector<std::string> CommandLine::Operands() const {
  std::vector<std::string> operands;
  for (const CommandWord& w : m_words) {
    if (w.option == nullptr) operands.push_back(w.text);
  }
  return operands;
}

bool CommandLine::Has(std::string_view name) const {
  return std::any_of(m_words.begin(), m_words.end(),
                     [name](const CommandWord& w) { return w.option != nullptr && name == w.option->name; });
}

// An empty result means either that the option was not given or that its value was empty; Has
// tells the two apart.
std::string CommandLine::Value(std::string_view name) const {
  const std::vector<std::string> values = Values(name);
  return values.empty() ? std::string() : values.back();
}

std::vector<std::string> CommandLine::Values(std::string_view name) const {
  std::vector<std::string> values;
  for (const CommandWord& w : m_words) {
    if (w.option != nullptr && name == w.option->name) values.push_back(w.text);
  }
  return values;
}

const std::vector<OptionSpec>& CommonOptions() {
  static const std::vector<OptionSpec> options = {
      {"quiet", 'q', nullptr, "no line per file or picture; warnings, errors and the summary still show"},
      {"help", 'h', nullptr, "print this help and exit"},
      {"version", 0, nullptr, "print qshost's version and exit"},
  };
  return options;
}

bool CheckWholeNumber(const std::string& text, long long minimum, long long maximum, long long& value,
                      std::string& why) {
  const std::string range = " (" + std::to_string(minimum) + " to " + std::to_string(maximum) + ")";
  // A sign alone fails the digits test, because the size must exceed the sign. Checking each
  // character also refuses the leading spaces and trailing text that strtoll would accept.
  const size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const bool digits = text.size() > sign && std::all_of(text.begin() + static_cast<long>(sign), text.end(),
                                                        [](unsigned char c) { return c >= '0' && c <= '9'; });
  if (!digits) {
    why = "'" + text + "' is not a whole number" + range;
    return false;
  }
  // strtoll does not clear errno on success, so an old ERANGE would reject a good number. On
  // overflow it returns the nearest limit, which could lie inside the range, hence the errno test
  // as well.
  errno = 0;
  const long long number = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || number < minimum || number > maximum) {
    why = text + " is out of range" + range;
    return false;
  }
  // The caller's value is written only on success.
  value = number;
  return true;
}

long long ReadWholeNumber(const std::string& name, const std::string& text, long long minimum, long long maximum) {
  long long value = 0;
  std::string why;
  if (!CheckWholeNumber(text, minimum, maximum, value, why)) throw CommandError{kExitUsage, why, name};
  return value;
}

std::string OptionHelp(const std::vector<OptionSpec>& options) {
  std::vector<std::string> left;
  size_t width = 0;
  for (const OptionSpec& o : options) {
    // The four spaces are as wide as "-q, ", so the long names line up.
    std::string text = o.letter != 0 ? std::string("-") + o.letter + ", " : std::string("    ");
    text += std::string("--") + o.name;
    if (o.value != nullptr) text += std::string(" ") + o.value;
    width = std::max(width, text.size());
    left.push_back(text);
  }
  std::string out;
  for (size_t i = 0; i < options.size(); ++i) {
    // Pads to the widest entry plus two: with "    --version" (13) as the widest, "-q, --quiet"
    // (11) gets 4 spaces.
    out += "  " + left[i] + std::string(width - left[i].size() + 2, ' ') + options[i].help + "\n";
  }
  return out;
}
