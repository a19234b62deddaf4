#include "host/command.h"

namespace {

std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace

CommandRegistration::CommandRegistration(const char* name, const char* usage, const char* summary,
                                         CommandFn run) {
  Registry().push_back(Command{name, usage, summary, run});
}

const std::vector<Command>& AllCommands() { return Registry(); }
