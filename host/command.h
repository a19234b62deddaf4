// qshost's commands. Each command lives in its own file and registers itself:
//
//   static const CommandRegistration reg{"show", "PROJECT", "print a project's slideshows", &RunShow};
//
// A command returns the process exit status: 0 success, 1 failure, 2 bad
// usage or a bad document. Errors go to stderr as one line each.
#pragma once

#include <string>
#include <vector>

struct CommandContext {
  std::vector<std::string> args;  // the words after the command name
  std::string modulePath;         // the module file to load (from --module or beside qshost)
};

using CommandFn = int (*)(CommandContext& context);

struct Command {
  const char* name;
  const char* usage;    // argument synopsis, e.g. "PROJECT [IMAGE...]"
  const char* summary;  // one line for --help
  CommandFn run;
};

struct CommandRegistration {
  CommandRegistration(const char* name, const char* usage, const char* summary, CommandFn run);
};

const std::vector<Command>& AllCommands();

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Thrown by commands for a one-line error and an exit status.
struct CommandError {
  int status;
  std::string message;
};
