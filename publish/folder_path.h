// CreateFolderPath: makes every folder along a module path ("\" separated),
// outermost first. Folders that exist already, or cannot be made, are passed
// over; the result is that of creating the last one.
//
// CFolderPathOnce: the folder paths one publication has made (or tried to
// make) so far, so that each is made once however many files go into it.
#pragma once

#include <platform/platform.h>

#include <string>
#include <unordered_set>

BOOL CreateFolderPath(LPCWSTR path);

class CFolderPathOnce {
 public:
  // CreateFolderPath(path) the first time this path is given; later calls do nothing.
  void Create(const CString& path) {
    if (m_tried.emplace(path.Str()).second) CreateFolderPath(path);
  }

 private:
  std::unordered_set<std::u16string> m_tried;
};
