// What the open dialog's file list shows of a folder: its sub-folders, then
// the files of the chosen type, each group ordered by name ignoring case.
// Names starting with "." are hidden unless asked for, as on the desktop;
// names that are not valid UTF-8 are left out, since no path in the
// module's form could name them. Links show as what they point to; broken
// ones are left out.
#pragma once

#include "platform/commdlg/file_filter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qs::commdlg {

struct FolderEntry {
  CString name;
  bool folder = false;
  std::uint64_t size = 0;      // bytes
  std::int64_t modified = 0;   // seconds since 1970
};

// False when the folder cannot be read (out is then empty). A null type
// lists every file.
bool ListFolder(const std::string& nativeFolder, const FileType* type, bool showHidden,
                std::vector<FolderEntry>& out);

// The list's columns: "0 KB", "1 KB" (each started kilobyte), "1,234 KB";
// "File Folder", "JPG File", "File"; the local date and time "2024-05-01 13:45".
CString SizeText(const FolderEntry& entry);
CString TypeText(const FolderEntry& entry);
CString ModifiedText(const FolderEntry& entry);

}  // namespace qs::commdlg
