// qshost edit PROJECT [--object ID] [--breakpoint N] [--headless] [--dpi N] [--script FILE] [--screenshots DIR]
//
// Opens the slideshow's own property sheet, as the builder does when the
// designer edits a placed object: the object is loaded from its record, the
// breakpoint is selected (LoadBreakpointData), and Properties runs with the
// host's window as owner. The document is saved only when the object came
// back changed; Cancel leaves the file exactly as it was. The document stays
// locked while the sheet is open, so no other command's change is lost.
#include "host/command.h"
#include "host/host_paths.h"
#include "host/edit_screen.h"
#include "host/edit_script.h"
#include "host/edit_script_files.h"
#include "host/edit_script_runner.h"
#include "host/host_window.h"
#include "host/messages.h"
#include "host/module_loader.h"
#include "host/named_file.h"
#include "host/object_record.h"
#include "host/project_session.h"
#include "host/record_settings.h"

#include <platform/commdlg/shell_requests.h>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

constexpr const char* kUsage =
    "PROJECT [--object ID] [--breakpoint N] [--headless] [--dpi N] [--script FILE] [--screenshots DIR]";

struct EditOptions {
  std::string project;
  std::string object;  // element id, empty for the first
  LONG breakpoint = -1;
  bool headless = false;
  std::string scriptPath;
  std::string screenshotDir;
};

EditOptions ParseOptions(const CommandLine& line) {
  EditOptions options;
  options.project = line.Operands().front();
  options.object = ObjectOf(line);
  options.breakpoint = BreakpointOf(line);
  options.headless = line.Has("headless");
  options.scriptPath = line.Value("script");
  options.screenshotDir = line.Value("screenshots");
  return options;
}

int RunEdit(CommandContext& context) {
  EditOptions options = ParseOptions(context.line);
  const std::vector<EditStep> steps = options.scriptPath.empty() ? std::vector<EditStep>() : ReadEditScriptFile(options.scriptPath);
  if (!options.screenshotDir.empty()) PrepareScreenshotFolder(options.screenshotDir);
  const EditScreen screen = ChooseEditScreen(context.line, options.headless || !options.scriptPath.empty());

  ProjectEdit edit(options.project);
  ProjectObject& stored = PickObject(edit.doc, options.object, options.project);
  auto module = LoadedModule::Load(context.modulePath);
  LoadedModule::ObjectPtr object = module->CreateObject();
  LoadObject(*object, stored, options.project);
  object->LoadBreakpointData(options.breakpoint, 0);
  const std::vector<BYTE> before = StoreObject(*object);


  std::string failure;
  {
    HostWindow host(CString::FromUtf8("Quillsite - " + std::filesystem::path(options.project).filename().string()));
    std::optional<EditScriptRunner> runner;
    if (screen == EditScreen::kHeadless) {
      runner.emplace(steps, EditScriptRunner::Setup{options.scriptPath,
                                                    options.screenshotDir, host.Handle()});
      runner->Start();
    }
    qs::automation::ClearShellRequests();
    object->Properties(host.Handle());
    if (runner) {
      failure = runner->Finish();
      for (const std::string& picture : runner->Screenshots()) FileLine("screenshot " + picture);
      // The headless screen starts nothing; say what a desktop would have opened.
      for (const qs::automation::ShellRequest& request : qs::automation::ShellRequests()) {
        const bool missing = request.result == SE_ERR_FNF || request.result == SE_ERR_PNF;
        std::printf("the desktop was asked to open %s%s\n", Printable(request.target.ToUtf8()).c_str(),
                    missing ? " (there is no such file)" : "");
      }
    }
  }
  if (!failure.empty()) {
    if (options.scriptPath.empty()) throw CommandError{kExitFailure, failure + "; the document was not changed", options.project};
    throw CommandError{kExitFailure, failure + "; " + options.project + " was not changed", options.scriptPath};
  }

  if (StoreObject(*object) == before) {
    std::printf("%s: no change to %s; the document is as it was\n", Printable(options.project).c_str(),
                Printable(stored.elementId).c_str());
    return kExitOk;
  }
  // The document keeps the default breakpoint's values in the three
  // per-breakpoint settings, as `set` does; the edited breakpoint's are in its entry.
  if (options.breakpoint != -1) object->LoadBreakpointData(-1, 0);
  stored.record = StoreObject(*object);
  edit.Save();
  std::printf("%s: saved the changes to %s%s\n", Printable(options.project).c_str(), Printable(stored.elementId).c_str(),
              options.breakpoint != -1 ? (" (breakpoint " + std::to_string(options.breakpoint) + ")").c_str() : "");
  return kExitOk;
}

const CommandRegistration editCommand{
    {"edit", kUsage, "edit a slideshow in its own property sheet (qshost-edit-script(5))",
     {kObjectOption, kBreakpointOption,
      {"headless", 0, nullptr, "open the sheet on the headless screen even when there is a display"},
      kDpiOption,
      {"script", 0, "FILE", "act on the sheet with the steps in FILE, headless"},
      {"screenshots", 0, "DIR", "where the script's screenshot steps write their pictures"}},
     1, 1,
     "OK saves the project when the slideshow changed; with --breakpoint N the caption font size,\n"
     "arrow size and arrow offset are stored for that breakpoint, which publish gives the page.",
     &RunEdit}};

}  // namespace
