/*
 * Collects commands in one list as CommandRegistration objects are constructed, then finds them by
 * name and builds their help text from the command's own options followed by the common ones.
 */
#include "host/command.h"

namespace {

// A static inside a function is made at its first use, so registrations that run before main find
// the list ready.
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace

CommandRegistration::CommandRegistration(Command command) { Registry().push_back(std::move(command)); }

const std::vector<Command>& AllCommands() { return Registry(); }

// The match is exact, the first of two equal names wins, and an unknown name gives null.
const Command* FindCommand(const std::string& name) {
  for (const Command& c : Registry()) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

std::string CommandHelp(const Command& command) {
  std::string text = std::string("usage: qshost ") + command.name + " " + command.usage + "\n" + command.summary + "\n";
  text += "\noptions:\n";
  // A copy, so that adding the common options leaves the registered command as it was.
  std::vector<OptionSpec> options = command.options;
  options.insert(options.end(), CommonOptions().begin(), CommonOptions().end());
  text += OptionHelp(options);
  if (!command.details.empty()) text += "\n" + command.details + "\n";
  return text;
}
