// The files around an edit script, for the commands that run one (edit,
// design): the script read through the one reader of named files, and the
// folder its screenshot steps write into.
#pragma once

#include "host/edit_script.h"

#include <string>
#include <vector>

// Throws CommandError (status 2) naming the file when it cannot be read or
// holds a line that is no step.
std::vector<EditStep> ReadEditScriptFile(const std::string& path);
// Makes the folder (and its parents). Throws CommandError (status 1) when it cannot be made.
void PrepareScreenshotFolder(const std::string& dir);
