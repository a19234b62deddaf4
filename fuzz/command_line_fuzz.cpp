// Reads arbitrary words as the command line of one of qshost's commands (the
// first byte picks the command, NUL bytes separate the words), against its
// own options and the common ones, as the one command-line reader does for
// every command. The reader may only refuse with a usage error (status 2,
// naming what was typed); what it accepts must read again to the same words
// when written back in the plain form (--name=VALUE, then "--" before the
// operands that look like options), and every whole number check must hold
// for any value.
#include "host/command.h"
#include "host/command_line.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SameWords(const CommandLine& a, const CommandLine& b) {
  if (a.Words().size() != b.Words().size()) return false;
  for (size_t i = 0; i < a.Words().size(); ++i) {
    if (a.Words()[i].option != b.Words()[i].option || a.Words()[i].text != b.Words()[i].text) return false;
  }
  return true;
}

// The words written back: options as --name or --name=VALUE, operands as
// they are, behind "--" from the first one that looks like an option, when
// no option follows it; empty when the words cannot be written so.
bool WriteBack(const CommandLine& line, std::vector<std::string>& words) {
  bool ended = false;
  for (const CommandWord& w : line.Words()) {
    if (w.option != nullptr) {
      if (ended) return false;
      words.push_back(std::string("--") + w.option->name + (w.option->value != nullptr ? "=" + w.text : ""));
    } else {
      if (!ended && w.text.size() > 1 && w.text[0] == '-') {
        words.push_back("--");
        ended = true;
      }
      words.push_back(w.text);
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<Command>& commands = AllCommands();
  if (size == 0 || commands.empty()) return 0;
  const Command& command = commands[data[0] % commands.size()];
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (size > 1) words.push_back(word);
  std::vector<OptionSpec> options = command.options;
  options.insert(options.end(), CommonOptions().begin(), CommonOptions().end());
  const bool stopAtOperand = (data[0] & 0x80) != 0;
  CommandLine line;
  try {
    line = CommandLine::Read(words, options, "see qshost --help", stopAtOperand);
  } catch (const CommandError& e) {
    Check(e.status == kExitUsage && !e.message.empty() && !e.name.empty());
    return 0;
  }
  // Grouped letters (-qh) give several words from one; each value and each
  // operand comes from a word of its own or the rest of its option's word.
  size_t operandsAndValues = line.Rest().size();
  for (const CommandWord& w : line.Words()) operandsAndValues += w.option == nullptr || w.option->value != nullptr;
  Check(operandsAndValues <= words.size());
  for (const CommandWord& w : line.Words()) {
    if (w.option == nullptr) continue;
    Check(line.Has(w.option->name));
    long long value = 0;
    std::string why;
    if (CheckWholeNumber(w.text, -1000000, 1000000, value, why)) {
      Check(value >= -1000000 && value <= 1000000);
    } else {
      Check(!why.empty());
    }
  }
  std::vector<std::string> again;
  if (!stopAtOperand && WriteBack(line, again)) {
    const CommandLine reread = CommandLine::Read(again, options, "see qshost --help");
    Check(SameWords(line, reread));
  }
  return 0;
}
