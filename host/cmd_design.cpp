// qshost design PROJECT [--headless] [--dpi N] [--script FILE] [--screenshots DIR]
//
// The builder's design window on the project: the page with its slideshows
// drawn by the module, placed, moved and resized with the pointer, edited in
// their property sheets, previewed and published (host/design/). On the X
// display when there is one, else (or with --headless or --script) on the
// headless screen, where a script of edit steps acts on it.
#include "host/command.h"
#include "host/design/design_window.h"
#include "host/edit_screen.h"
#include "host/edit_script.h"
#include "host/edit_script_runner.h"
#include "host/messages.h"
#include "host/module_loader.h"
#include "host/edit_script_files.h"

#include <platform/commdlg/shell_requests.h>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

const std::vector<OptionSpec> kDesignOptions = {
    {"headless", 0, nullptr, "use the headless screen even when there is a display"},
    kDpiOption,
    {"script", 0, "FILE", "act on the window with the steps in FILE (qshost-edit-script(5)); implies --headless"},
    {"screenshots", 0, "DIR", "where the script's screenshot steps write their pictures"},
};

int RunDesign(CommandContext& context) {
  const CommandLine& line = context.line;
  const std::string project = line.Operands().front();
  const std::string scriptPath = line.Value("script");
  const std::string screenshotDir = line.Value("screenshots");
  const std::vector<EditStep> steps = scriptPath.empty() ? std::vector<EditStep>() : ReadEditScriptFile(scriptPath);
  if (!screenshotDir.empty()) PrepareScreenshotFolder(screenshotDir);
  const EditScreen screen = ChooseEditScreen(line, line.Has("headless") || !scriptPath.empty());

  auto module = LoadedModule::Load(context.modulePath);
  CDesignWindow::Setup setup;
  setup.projectPath = project;
  setup.modulePath = context.modulePath;
  for (const std::string& drive : context.drives) setup.hostOptions.insert(setup.hostOptions.end(), {"--drive", drive});
  CDesignWindow window(*module, setup);
  window.Open();

  std::string failure;
  std::optional<EditScriptRunner> runner;
  if (screen == EditScreen::kHeadless) {
    EditScriptRunner::Setup runnerSetup{scriptPath, screenshotDir, nullptr};
    runnerSetup.workspace = window.GetSafeHwnd();
    runnerSetup.pointerArea = window.PageWindow();
    runnerSetup.showPoints = [&window](std::vector<POINT>& points, std::string& why) {
      return window.ShowPagePoints(points, why);
    };
    runner.emplace(steps, runnerSetup);
    runner->Start();
  }
  qs::automation::ClearShellRequests();
  AfxGetThread()->Run();
  if (runner) {
    failure = runner->Finish();
    for (const std::string& picture : runner->Screenshots()) FileLine("screenshot " + picture);
    for (const qs::automation::ShellRequest& request : qs::automation::ShellRequests()) {
      FileLine("the desktop was asked to open " + request.target.ToUtf8());
    }
  }
  const bool unsaved = window.Session().Changed();
  if (window.GetSafeHwnd() != nullptr) window.DestroyWindow();
  if (!failure.empty()) throw CommandError{kExitFailure, failure, project};
  if (unsaved) Warn(project, "the window closed with changes that were not saved");
  std::printf("%s: design window closed\n", project.c_str());
  return kExitOk;
}

const CommandRegistration designCommand{{"design", "PROJECT [--headless] [--dpi N] [--script FILE] [--screenshots DIR]",
                                         "place, size, edit, preview and publish slideshows in the design window",
                                         kDesignOptions, 1, 1,
                                         "Without a display, or with --headless, only a script acts on the window; "
                                         "when its steps are done the window closes, unsaved changes dropped.",
                                         &RunDesign}};

}  // namespace
