// Publishing the images: every local image and thumbnail file goes into the
// sub-folder the host's table assigns to its extension, the folder the
// markup's addresses name. Web addresses are linked, not copied.
#include "codegen/formatters.h"
#include "extension/extension.h"
#include "extension/image_record.h"
#include "publish/folder_path.h"

namespace {

// A file name taken from a record must stay a name inside the destination
// folder: nothing empty, no "." or "..", and no "/", which separates folders
// on this system although the module's paths use "\" alone.
bool IsPlainFileName(const CString& name) {
  return !name.IsEmpty() && name.Compare(u".") != 0 && name.Compare(u"..") != 0 &&
         name.Find(u'/') == -1;
}

}  // namespace

int CQuillsiteExtension::CopyFiles(LPCWSTR folder, LPCWSTR) {
  const CString root = GetPublishRoot(folder);
  // Thousands of pictures share a handful of folders: each is made once per call.
  CFolderPathOnce made;
  for (INT_PTR i = 0; i < m_arrImages.GetSize(); ++i) {
    const ImageRecord record = ImageRecord::Split(m_arrImages[i]);
    for (const CString* field : {&record.file, &record.thumbnail}) {
      const CString& source = *field;
      if (IsURL(source)) continue;
      const CString subFolder = PrepareImagesFolder(root, source, &made);
      const CString fileName = source.Mid(source.ReverseFind(u'\\') + 1);
      if (!IsPlainFileName(fileName)) continue;
      // Failures (a missing source, an unwritable site) leave this file out; the host cannot act on them.
      CopyFileW(source, root + subFolder + fileName, FALSE);
    }
  }
  return 1;
}
