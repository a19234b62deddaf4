/*
 * Reads a whole script into memory before parsing it, and turns a failed read or folder creation
 * into a CommandError carrying the path.
 */
#include "host/edit_script_files.h"

#include "host/command.h"
#include "host/named_file.h"

#include <filesystem>

std::vector<EditStep> ReadEditScriptFile(const std::string& path) {
  NamedFile file(path, FileKind::kScript);
  std::vector<BYTE> bytes;
  if (!file.ReadAll(bytes)) throw CommandError{kExitUsage, "cannot read the script: " + file.Why(), path};
  return ParseEditScript(std::string(bytes.begin(), bytes.end()), path);
}

void PrepareScreenshotFolder(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // A folder that already exists is no error, so later runs can reuse it.
  if (error || !std::filesystem::is_directory(dir)) {
    throw CommandError{kExitFailure, "cannot make the folder for screenshots", dir};
  }
}
