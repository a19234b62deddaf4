// Publishing from the design window: the page as the window shows it goes
// through `qshost publish` itself (this very program, run on a copy of the
// document named like the project), so the site has the same checks, the
// same pictures and the same messages as from the command line. Preview
// publishes into a fresh temporary folder and asks the desktop to open the
// page there. Also the two questions these ask: where to save the project
// and which folder to publish into.
#pragma once

#include "host/project_document.h"

#include <platform/platform.h>

#include <string>
#include <vector>

struct PublishOutcome {
  bool ok = false;
  std::string summary;  // the last line publish printed ("published ... into ...")
  std::string report;   // what the user is told: the refusals or warnings, one a line; empty when none
  std::string site;     // the folder published into
};

// `fileName` is the project's ("p.qsp"); `folder` is ignored for a preview.
// `hostOptions` are given to qshost before the command (--drive ...).
PublishOutcome PublishDesign(const ProjectDocument& doc, const std::string& fileName, const std::string& folder,
                             bool preview, const std::string& modulePath, const std::vector<std::string>& hostOptions);

// The save dialog, starting at the project's folder; false when cancelled.
bool AskSavePath(HWND owner, const std::string& current, std::string& path);
// The folder choice; false when cancelled.
bool AskPublishFolder(HWND owner, std::string& folder);
