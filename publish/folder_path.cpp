#include "publish/folder_path.h"

BOOL CreateFolderPath(LPCWSTR path) {
  const CString text(path);
  // A leading "\" is the root of the path, never a cut point.
  for (int cut = text.Find(u'\\', 1); cut != -1; cut = text.Find(u'\\', cut + 1)) {
    CreateDirectoryW(text.Left(cut), nullptr);
  }
  return CreateDirectoryW(text, nullptr);
}
