// Where published files go: the host's extension-to-folder table, the site's
// root folder, and the prefix of local image addresses in the markup.
#include "extension/extension.h"
#include "publish/folder_path.h"

void CQuillsiteExtension::SetPublishFolders(CStringArray& folders) {
  m_arrPublishFolders.Copy(folders);
}

void CQuillsiteExtension::SetRootFolder(LPCWSTR folder) { m_strRootFolder = CString(folder); }

void CQuillsiteExtension::SetSharedFolder(LPCWSTR text) { m_strSharedFolder = CString(text); }

CString CQuillsiteExtension::GetPublishRoot(LPCWSTR fallback) {
  return m_strRootFolder.IsEmpty() ? CString(fallback) : m_strRootFolder;
}

CString CQuillsiteExtension::GetPublishSubFolder(LPCWSTR path) {
  CString folder;
  WCHAR extension[_MAX_EXT] = {};
  _wsplitpath(path, nullptr, nullptr, nullptr, extension);
  if (extension[0] == 0) return folder;
  CString wanted(extension);
  wanted.MakeLower();
  wanted.Remove(u'.');
  // Entries are lowered in place, and the last matching entry wins.
  for (INT_PTR i = 0; i < m_arrPublishFolders.GetSize(); ++i) {
    CString& entry = m_arrPublishFolders[i];
    entry.MakeLower();
    CString entryExtension;
    AfxExtractSubString(entryExtension, entry, 0, u'|');
    if (entryExtension.Compare(wanted) == 0) AfxExtractSubString(folder, entry, 1, u'|');
  }
  return folder;
}

CString CQuillsiteExtension::GetSharedFolder() { return m_strSharedFolder; }

CString CQuillsiteExtension::PrepareImagesFolder(LPCWSTR root, LPCWSTR path, CFolderPathOnce* made) {
  CString folder = GetPublishSubFolder(path);
  // A folder that cannot be made shows up as a failed copy, which is not reported either.
  const CString folderPath = CString(root) + folder;
  if (made != nullptr) {
    made->Create(folderPath);
  } else {
    CreateFolderPath(folderPath);
  }
  if (!folder.IsEmpty()) folder += u'\\';
  return folder;
}
