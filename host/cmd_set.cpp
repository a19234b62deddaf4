// qshost set PROJECT [--object ID] [--breakpoint N] NAME=VALUE...
#include "host/command.h"
#include "host/host_paths.h"
#include "host/messages.h"
#include "host/project_session.h"
#include "host/record_settings.h"

#include <cstdio>

namespace {

// Runs while setCommand is being initialised, before main, so AllSettings must already be usable
// then. The names come from that table, while the sentence about breakpoints lists its three
// settings by hand and has to be kept in step with it.
std::string SetDetails() {
  std::string names;
  for (const SettingInfo& s : AllSettings()) names += std::string(names.empty() ? "" : ", ") + s.name;
  return "settings (qshost show lists them with their meaning): " + names +
         ".\nColours are #RRGGBB; sizes, offsets, paddings and the interval are 0 or more.\n"
         "With --breakpoint N, caption-font-size, nav-size and nav-offset-x are stored for that\n"
         "breakpoint (a page width in pixels), which publish then gives the page.";
}

// Works on a decoded copy of the object's record: every assignment changes the copy, and a throw
// anywhere in the loop leaves before the object or the file is touched. The first operand is the
// project and the rest are assignments. Calling front() and erase() needs at least one operand,
// which the minimum of 2 in the registration stands for.
int RunSet(CommandContext& context) {
  std::vector<std::string> assignments = context.line.Operands();
  const std::string path = assignments.front();
  assignments.erase(assignments.begin());
  const bool perBreakpoint = context.line.Has("breakpoint");
  const LONG breakpoint = BreakpointOf(context.line);

  ProjectEdit edit(path);
  ProjectObject& object = PickObject(edit.doc, ObjectOf(context.line), path);
  SlideshowRecord record = ReadRecord(object, path);

  // All assignments are checked before anything is written.
  for (const std::string& assignment : assignments) {
    // The split is at the first '=', so a value may hold more of them: "a=b=c" gives the name "a"
    // and the value "b=c". An empty value gets through here and is left to the setting's own
    // check.
    const auto eq = assignment.find('=');
    if (eq == std::string::npos) throw CommandError{kExitUsage, "is not NAME=VALUE", assignment};
    const std::string name = assignment.substr(0, eq);
    const std::string value = assignment.substr(eq + 1);
    const SettingInfo* setting = FindSetting(name);
    if (setting == nullptr) throw CommandError{kExitUsage, "unknown setting (qshost show lists them)", name};
    // A negative position marks a setting that has no place in a breakpoint entry.
    if (perBreakpoint && setting->breakpointPosition < 0) {
      throw CommandError{kExitUsage,
                         "is not kept per breakpoint (only caption-font-size, nav-size and nav-offset-x are)", name};
    }
    std::string why;
    LONG number = 0;
    // With --breakpoint only that breakpoint's entry changes; the record's general value stays as
    // it was.
    if (perBreakpoint) {
      if (!ParseSettingNumber(*setting, value, number, why)) throw CommandError{kExitUsage, why, name};
      SetBreakpointValue(record, breakpoint, setting->breakpointPosition, number);
      continue;
    }
    if (!SetSettingValue(record, *setting, value, why)) throw CommandError{kExitUsage, why, name};
    // The default breakpoint's entry carries the three per-breakpoint values
    // too, and the page takes them from there: keep both in step.
    if (setting->breakpointPosition >= 0 && ParseNumber(value, number)) {
      // The key -1 is the default breakpoint's entry.
      SetBreakpointValue(record, -1, setting->breakpointPosition, number);
    }
  }
  object.record = record.ToBytes();
  edit.Save();
  // The count is of assignments given, so a name given twice counts as two.
  std::printf("set %zu value%s in %s%s\n", assignments.size(), assignments.size() == 1 ? "" : "s",
              Printable(object.elementId).c_str(),
              perBreakpoint ? (" for breakpoint " + std::to_string(breakpoint)).c_str() : "");
  return kExitOk;
}

const CommandRegistration setCommand{{"set", "PROJECT [--object ID] [--breakpoint N] NAME=VALUE...",
                                      "change stored settings (colours as #RRGGBB)",
                                      {kObjectOption, kBreakpointOption},
                                      2,
                                      kAnyNumber,
                                      SetDetails(),
                                      &RunSet}};

}  // namespace
