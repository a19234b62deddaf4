// qshost's commands. Each command lives in its own file and registers itself
// with its options, which the one command-line reader (host/command_line.h)
// reads for it:
//
//   const CommandRegistration reg{{"show", "PROJECT", "print a project's slideshows", {}, 1, 1, "", &RunShow}};
//
// A command returns the process exit status: 0 success, 1 failure, 2 bad
// usage or a bad document. Errors and warnings go to stderr as one line each,
// in the form of host/messages.h.
#pragma once

#include "host/command_line.h"

#include <cstddef>
#include <string>
#include <vector>

struct CommandContext {
  CommandLine line;        // the words after the command name, read against its options
  std::string modulePath;  // the module file to load (from --module or beside qshost)
  std::vector<std::string> drives;  // the --drive entries given before the command
};

using CommandFn = int (*)(CommandContext& context);

constexpr size_t kAnyNumber = static_cast<size_t>(-1);

struct Command {
  const char* name;
  const char* usage;    // synopsis after the name, e.g. "PROJECT [IMAGE...]"
  const char* summary;  // one line for --help
  std::vector<OptionSpec> options;  // this command's own; every command also takes CommonOptions()
  size_t minOperands = 0;           // words that are not options (and not option values)
  size_t maxOperands = kAnyNumber;
  std::string details;              // a paragraph after the options in COMMAND --help, or empty
  CommandFn run = nullptr;
};

struct CommandRegistration {
  explicit CommandRegistration(Command command);
};

const std::vector<Command>& AllCommands();
const Command* FindCommand(const std::string& name);
// What `qshost COMMAND --help` prints: the synopsis, the summary, every option
// the command takes (its own and the common ones) and its details.
std::string CommandHelp(const Command& command);

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Thrown by commands for a one-line error and an exit status. It is printed as
// "qshost COMMAND: 'NAME': MESSAGE" (without the name part when name is empty).
struct CommandError {
  int status;
  std::string message;    // what is wrong
  std::string name = {};  // what it is about: a file, an option, a setting, a slideshow
  bool showHelp = false;  // a usage error after which the command's help follows
};
