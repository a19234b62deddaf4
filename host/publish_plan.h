// What a publication copies and where, and the check afterwards that every
// copy arrived. The module does the copying (CopyFiles); the host predicts it
// from what the module reports, its assets (GetAssetCount, GetAssetFileName),
// the thumbnails of its records and the folder table the host hands it, so
// that it can name what is missing. Planning costs the same per file at any
// number of files.
#pragma once

#include <platform/platform.h>

#include "host/extension_interface.h"
#include "host/named_file.h"

#include <string>
#include <unordered_map>
#include <vector>

// The host's table of sub-folders per file extension, as handed to
// SetPublishFolders: "gif|images", "jpg|images", ...
const std::vector<std::string>& PublishFolderTable();

// The table read once: the sub-folder for a file name's extension (compared
// in lower case; the last matching entry wins), or empty when it has none.
class PublishFolders {
 public:
  explicit PublishFolders(const std::vector<std::string>& table);
  const std::string& For(const std::string& fileName) const;

 private:
  std::unordered_map<std::string, std::string> m_byExtension;
};

struct PlannedCopy {
  std::string source;        // native path of the designer's file
  std::string destination;   // native path in the published site
  std::string objectId;      // the slideshow that names it
  bool superseded = false;   // a later file of the same name lands on the same destination
};

class PublishPlan {
 public:
  PublishPlan(std::string outDir, const std::vector<std::string>& table);

  // The local files of one slideshow, in the order the module copies them:
  // each record's image (the object's asset) and then its thumbnail.
  void AddSlideshow(const std::string& objectId, IQuillsiteExtension& object, const std::vector<CString>& records);
  // The same from lists. Web addresses, empty fields and names the module does
  // not copy are skipped; a file named twice for the same destination is
  // listed once, and a different file for a taken destination supersedes the
  // earlier one.
  void Add(const std::string& objectId, const std::vector<CString>& images, const std::vector<CString>& thumbnails);

  const std::vector<PlannedCopy>& Copies() const { return m_copies; }

  // Where the module puts a file a record names (native path in the site), or
  // empty when it copies nothing for it (a web address, an empty field, a
  // name that is no plain file name).
  std::string DestinationOf(const CString& modulePath) const;

 private:
  void AddFile(const std::string& objectId, const CString& modulePath);
  std::string m_outDir;
  PublishFolders m_folders;
  std::vector<PlannedCopy> m_copies;
  std::unordered_map<std::string, size_t> m_liveByDestination;  // destination -> the copy that lands there
};

enum class CopyOutcome { Copied, SourceMissing, NotCopied, Superseded };

// Whether the module's copy arrived from `source`, the copy's source as the
// publication opened and checked it: known at once for a copy this process
// completed whose files have not changed since, else by comparing contents.
// A source that could not be opened is missing, or not copied when it exists.
CopyOutcome CheckCopy(const PlannedCopy& copy, const NamedFile& source);
