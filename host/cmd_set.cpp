// qshost set PROJECT [--object ID] [--breakpoint N] NAME=VALUE...
#include "host/command.h"
#include "host/host_paths.h"
#include "host/project_session.h"
#include "host/record_settings.h"

#include <cstdio>

namespace {

int RunSet(CommandContext& context) {
  std::vector<std::string> args = context.args;
  if (args.size() < 2) {
    throw CommandError{kExitUsage, "usage: qshost set PROJECT [--object ID] [--breakpoint N] NAME=VALUE..."};
  }
  const std::string path = args.front();
  args.erase(args.begin());
  bool perBreakpoint = false;
  LONG breakpoint = -1;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--breakpoint") {
      if (i + 1 >= args.size() || !ParseNumber(args[i + 1], breakpoint)) {
        throw CommandError{kExitUsage, "--breakpoint needs a whole number"};
      }
      perBreakpoint = true;
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  }
  ProjectEdit edit(path);
  ProjectObject& object = PickObject(edit.doc, args, path);
  SlideshowRecord record = ReadRecord(object, path);
  if (args.empty()) throw CommandError{kExitUsage, "no NAME=VALUE given"};

  // All assignments are checked before anything is written.
  for (const std::string& assignment : args) {
    const auto eq = assignment.find('=');
    if (eq == std::string::npos) throw CommandError{kExitUsage, "'" + assignment + "' is not NAME=VALUE"};
    const std::string name = assignment.substr(0, eq);
    const std::string value = assignment.substr(eq + 1);
    const SettingInfo* setting = FindSetting(name);
    if (setting == nullptr) {
      throw CommandError{kExitUsage, "unknown setting '" + name + "' (qshost show lists them)"};
    }
    if (perBreakpoint) {
      if (setting->breakpointPosition < 0) {
        throw CommandError{kExitUsage, "'" + name +
                                           "' is not kept per breakpoint (only caption-font-size, nav-size and "
                                           "nav-offset-x are)"};
      }
      LONG number = 0;
      if (!ParseNumber(value, number)) throw CommandError{kExitUsage, "'" + value + "' is not a whole number"};
      SetBreakpointValue(record, breakpoint, setting->breakpointPosition, number);
      continue;
    }
    std::string why;
    if (!SetSettingValue(record, *setting, value, why)) throw CommandError{kExitUsage, name + ": " + why};
    // The default breakpoint's entry carries the three per-breakpoint values
    // too, and the page takes them from there: keep both in step.
    if (setting->breakpointPosition >= 0) {
      LONG number = 0;
      ParseNumber(value, number);
      SetBreakpointValue(record, -1, setting->breakpointPosition, number);
    }
  }
  object.record = record.ToBytes();
  edit.Save();
  std::printf("set %zu value%s in %s%s\n", args.size(), args.size() == 1 ? "" : "s", Printable(object.elementId).c_str(),
              perBreakpoint ? (" for breakpoint " + std::to_string(breakpoint)).c_str() : "");
  return kExitOk;
}

const CommandRegistration setCommand{"set", "PROJECT [--object ID] [--breakpoint N] NAME=VALUE...",
                                     "change stored settings (colours as #RRGGBB)", &RunSet};

}  // namespace
