// The image files a slideshow depends on, as the host lists and renames them:
// field 0 of each image record (thumbnails are not assets).
#include "extension/extension.h"

namespace {

void CheckAssetIndex(const CStringArray& images, int index) {
  if (index < 0 || index >= images.GetSize()) AfxThrowInvalidArgException();
}

}  // namespace

int CQuillsiteExtension::GetAssetCount() { return static_cast<int>(m_arrImages.GetSize()); }

CString CQuillsiteExtension::GetAssetFileName(int index) {
  CheckAssetIndex(m_arrImages, index);
  CString file;
  AfxExtractSubString(file, m_arrImages[index], 0, u'|');
  return file;
}

void CQuillsiteExtension::SetAssetFileName(int index, LPCWSTR fileName) {
  CheckAssetIndex(m_arrImages, index);
  const CString& record = m_arrImages[index];
  CString thumbnail, title, description;
  AfxExtractSubString(thumbnail, record, 1, u'|');
  AfxExtractSubString(title, record, 2, u'|');
  AfxExtractSubString(description, record, 3, u'|');
  // Built whole before it replaces the record, so a name that points into the
  // record itself is read before the record changes.
  CString updated = CString(fileName) + u"|" + thumbnail + u"|" + title + u"|" + description;
  m_arrImages[index] = updated;
}
