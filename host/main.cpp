// qshost: loads the Lumireel module and drives it as the web-site builder does.
#include "host/command.h"
#include "host/command_guard.h"
#include "host/command_line.h"
#include "host/host_paths.h"
#include "host/messages.h"
#include "host/module_loader.h"

#include <platform/platform.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kVersion = LUMIREEL_VERSION;

// Options before the command name; -q, -h and --version are also each command's.
const std::vector<OptionSpec>& GlobalOptions() {
  // Built on the first call and kept for the whole run, so the reference handed out stays valid.
  static const std::vector<OptionSpec> options = [] {
    std::vector<OptionSpec> o = {
        {"module", 0, "PATH", "the module file to load (default: lumireel.qsm beside qshost or in ../lib/lumireel/)"},
        {"drive", 0, "C:=DIR", "DIR stands for drive C: in documents' paths (repeatable)"},
    };
    o.insert(o.end(), CommonOptions().begin(), CommonOptions().end());
    return o;
  }();
  return options;
}

// Goes to standard output when help was asked for, and to standard error when the command is
// missing. The options part is made from GlobalOptions, so an option added there appears here too.
void PrintHelp(FILE* out) {
  std::fprintf(out,
               "usage: qshost [--module PATH] [--drive C:=DIR]... [-q] COMMAND [ARGS...]\n"
               "       qshost --help | --version\n"
               "       qshost COMMAND --help\n\n"
               "Loads the slideshow module (lumireel.qsm beside qshost or in ../lib/lumireel/,\n"
               "or PATH) and works on project documents (.qsp) that hold slideshows. Paths on\n"
               "drives (C:\\Pictures\\a.jpg, as documents from the desktop builder hold them) name\n"
               "files below DIR for each --drive, or each entry of QSHOST_DRIVES=\"C:=DIR;D:=DIR\";\n"
               "other drives name nothing.\n"
               "Options take their value as --name VALUE or --name=VALUE; -- ends the options.\n"
               "\noptions:\n%s"
               "\ncommands:\n",
               OptionHelp(GlobalOptions()).c_str());
  // A copy, so that sorting by name for display leaves the command table's own order alone.
  std::vector<Command> commands = AllCommands();
  std::sort(commands.begin(), commands.end(),
            [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
  for (const Command& c : commands) std::fprintf(out, "  %s %s\n      %s\n", c.name, c.usage, c.summary);
  std::fprintf(out,
               "\nbreakpoints: `set --breakpoint N` and `edit --breakpoint N` store a slideshow's caption font\n"
               "size, arrow size and arrow offset for page widths up to N pixels. publish gives the page a\n"
               "@media rule for every breakpoint a slideshow of the page stores (widest first);\n"
               "--breakpoints LIST publishes those instead, --breakpoints none publishes none.\n"
               "\nexit status: 0 success, 1 failure, 2 bad usage or a bad document\n");
}

void PrintVersion() { std::printf("qshost %s\n", kVersion); }

// Prints the error in the one message form (and the command's help after a
// usage error) and gives its status.
int Report(const CommandError& e, const Command* command) {
  ReportError(e.name, e.message);
  // Help follows only when the error asks for it and a command is known; errors from before that
  // pass a null command.
  if (e.showHelp && command != nullptr) std::fprintf(stderr, "\n%s", CommandHelp(*command).c_str());
  return e.status;
}

int Run(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // Reads the options that stand before the command; what is left in Rest() starts with the
  // command's name, and the words after it are read below against that command's own options.
  const CommandLine global = CommandLine::Read(words, GlobalOptions(), "see qshost --help", true);
  if (global.Has("help")) {
    PrintHelp(stdout);
    return kExitOk;
  }
  if (global.Has("version")) {
    PrintVersion();
    return kExitOk;
  }
  // Handled here and not thrown, because Report has no command whose help it could print and the
  // general help is wanted.
  if (global.Rest().empty()) {
    ReportError("", "missing COMMAND");
    std::fprintf(stderr, "\n");
    PrintHelp(stderr);
    return kExitUsage;
  }
  const std::string name = global.Rest().front();
  const Command* command = FindCommand(name);
  if (command == nullptr) throw CommandError{kExitUsage, "unknown command; see qshost --help", name};
  // From here on messages begin with the command's name; an unknown command, thrown just above, is
  // still reported as plain "qshost:".
  SetMessageCommand(command->name);

  CommandContext context;
  // A copy, so the common options can be added without changing the command's own list.
  std::vector<OptionSpec> options = command->options;
  options.insert(options.end(), CommonOptions().begin(), CommonOptions().end());
  try {
    context.line = CommandLine::Read({global.Rest().begin() + 1, global.Rest().end()}, options,
                                     std::string("see qshost ") + command->name + " --help");
    // Help and version come before the operand count, so they work without the command's required
    // arguments.
    if (context.line.Has("help")) {
      std::printf("%s", CommandHelp(*command).c_str());
      return kExitOk;
    }
    if (context.line.Has("version")) {
      PrintVersion();
      return kExitOk;
    }
    const size_t operands = context.line.Operands().size();
    if (operands < command->minOperands) {
      // The last field asks Report to print the command's help below the message.
      throw CommandError{kExitUsage, "too few arguments", {}, true};
    }
    if (operands > command->maxOperands) {
      // Names the first operand too many: with a maximum of 2, index 2 is the third one.
      throw CommandError{kExitUsage, "unexpected argument; see qshost " + std::string(command->name) + " --help",
                         context.line.Operands()[command->maxOperands]};
    }
    // Quiet may be given before or after the command's name.
    SetQuiet(global.Has("quiet") || context.line.Has("quiet"));
    context.modulePath = global.Has("module") ? global.Value("module") : DefaultModulePath();
    context.drives = global.Values("drive");
    // Must come before run, so that the drive table is filled when the command meets a document's
    // paths. A bad entry throws inside this try and is reported under the command's name.
    MapDrives(std::getenv("QSHOST_DRIVES"), context.drives);
    return command->run(context);
  } catch (const CommandError& e) {
    // Caught here and not in main because the command, and so its help, is still at hand.
    return Report(e, command);
  } catch (CException* e) {
    // The exception arrives by pointer: its text has to be copied out before Delete, after which
    // `e` must not be touched.
    std::string text = e->GetErrorText().ToUtf8();
    e->Delete();
    ReportError("", text);
    return kExitFailure;
  }
}

}  // namespace

int main(int argc, char** argv) {
  return RunGuarded([&] {
    try {
      return Run(argc, argv);
    } catch (const CommandError& e) {
      // Reached by errors thrown before Run enters its own try, such as an unknown command, hence
      // no command to give.
      return Report(e, nullptr);
    }
  });
}
