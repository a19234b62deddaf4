// The image files a slideshow depends on, as the host lists and renames them:
// field 0 of each image record (thumbnails are not assets).
#include "extension/extension.h"
#include "extension/image_record.h"

namespace {

void CheckAssetIndex(const CStringArray& images, int index) {
  if (index < 0 || index >= images.GetSize()) AfxThrowInvalidArgException();
}

}  // namespace

int CQuillsiteExtension::GetAssetCount() { return static_cast<int>(m_arrImages.GetSize()); }

CString CQuillsiteExtension::GetAssetFileName(int index) {
  CheckAssetIndex(m_arrImages, index);
  return ImageRecord::Split(m_arrImages[index]).file;
}

void CQuillsiteExtension::SetAssetFileName(int index, LPCWSTR fileName) {
  CheckAssetIndex(m_arrImages, index);
  // Built whole before it replaces the record, so a name that points into the
  // record itself is read before the record changes.
  ImageRecord record = ImageRecord::Split(m_arrImages[index]);
  record.file = CString(fileName);
  m_arrImages[index] = record.Join();
}
