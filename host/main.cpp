// qshost: loads the Lumireel module and drives it as the web-site builder does.
#include "host/command.h"
#include "host/host_paths.h"
#include "host/module_loader.h"

#include <platform/platform.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kVersion = "1.0.0";

void PrintHelp(FILE* out) {
  std::fprintf(out,
               "usage: qshost [--module PATH] [--drive C:=DIR]... COMMAND [ARGS...]\n"
               "       qshost --help | --version\n\n"
               "Loads the slideshow module (lumireel.qsm beside qshost or, installed, in\n"
               "../lib/lumireel/; or PATH) and works on project documents (.qsp) that hold\n"
               "slideshows. Paths on drives (C:\\Pictures\\a.jpg,\n"
               "as documents from the desktop builder hold them) name files below DIR for each\n"
               "--drive, or each entry of QSHOST_DRIVES=\"C:=DIR;D:=DIR\"; other drives name nothing.\n"
               "\ncommands:\n");
  std::vector<Command> commands = AllCommands();
  std::sort(commands.begin(), commands.end(),
            [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
  for (const Command& c : commands) std::fprintf(out, "  %s %s\n      %s\n", c.name, c.usage, c.summary);
  std::fprintf(out, "\nexit status: 0 success, 1 failure, 2 bad usage or a bad document\n");
}

}  // namespace

int main(int argc, char** argv) {
  CommandContext context;
  std::vector<std::string> drives;
  int i = 1;
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp(stdout);
      return kExitOk;
    }
    if (arg == "--version") {
      std::printf("qshost %s\n", kVersion);
      return kExitOk;
    }
    if (arg == "--module") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "qshost: --module needs a path\n");
        return kExitUsage;
      }
      context.modulePath = argv[++i];
      continue;
    }
    if (arg.rfind("--module=", 0) == 0) {
      context.modulePath = arg.substr(9);
      continue;
    }
    if (arg == "--drive" || arg.rfind("--drive=", 0) == 0) {
      if (arg == "--drive" && i + 1 >= argc) {
        std::fprintf(stderr, "qshost: --drive needs DRIVE:=FOLDER\n");
        return kExitUsage;
      }
      drives.push_back(arg == "--drive" ? argv[++i] : arg.substr(8));
      continue;
    }
    break;
  }
  if (i >= argc) {
    PrintHelp(stderr);
    return kExitUsage;
  }
  const std::string name = argv[i++];
  const auto& commands = AllCommands();
  auto it = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return name == c.name; });
  if (it == commands.end()) {
    std::fprintf(stderr, "qshost: unknown command '%s' (see qshost --help)\n", name.c_str());
    return kExitUsage;
  }
  context.args.assign(argv + i, argv + argc);
  if (std::find(context.args.begin(), context.args.end(), "--help") != context.args.end()) {
    std::printf("usage: qshost %s %s\n  %s\n", it->name, it->usage, it->summary);
    return kExitOk;
  }
  if (context.modulePath.empty()) context.modulePath = DefaultModulePath();

  try {
    MapDrives(std::getenv("QSHOST_DRIVES"), drives);
    return it->run(context);
  } catch (const CommandError& e) {
    // Messages may quote a document's texts; no control character reaches the terminal.
    std::fprintf(stderr, "qshost %s: %s\n", it->name, Printable(e.message).c_str());
    return e.status;
  } catch (CException* e) {
    std::string text = e->GetErrorText().ToUtf8();
    e->Delete();
    std::fprintf(stderr, "qshost %s: %s\n", it->name, Printable(text).c_str());
    return kExitFailure;
  }
}
