// What a publication copies and where, worked out by the host from its own
// folder table and each slideshow's file list, and the check afterwards that
// every copy arrived. The module does the copying (CopyFiles); the host only
// predicts and verifies it, so it can name what is missing.
#pragma once

#include <platform/platform.h>

#include <string>
#include <vector>

// The host's table of sub-folders per file extension, as handed to
// SetPublishFolders: "gif|images", "jpg|images", ...
const std::vector<std::string>& PublishFolderTable();

// The sub-folder for a file name's extension (compared in lower case; the
// last matching entry wins), or empty when the table has none.
std::string SubFolderFor(const std::string& fileName, const std::vector<std::string>& table);

struct PlannedCopy {
  std::string source;        // native path of the designer's file
  std::string destination;   // native path in the published site
  std::string objectId;      // the slideshow that names it
  bool superseded = false;   // a later file of the same name lands on the same destination
};

// Adds the local files of one slideshow: its assets (image files) and its
// thumbnails, in the order the module copies them. Web addresses and empty
// fields are skipped; a file named twice for the same destination is listed once.
void PlanCopies(std::vector<PlannedCopy>& plan, const std::string& objectId, const std::vector<CString>& images,
                const std::vector<CString>& thumbnails, const std::string& outDir,
                const std::vector<std::string>& table);

enum class CopyOutcome { Copied, SourceMissing, NotCopied, Superseded };

// Compares source and destination after the module's copy.
CopyOutcome CheckCopy(const PlannedCopy& copy);
