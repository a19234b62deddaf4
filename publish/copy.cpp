// Publishing the images: every local image and thumbnail file goes into the
// sub-folder the host's table assigns to its extension, the folder the
// markup's addresses name. Web addresses are linked, not copied.
#include "codegen/formatters.h"
#include "extension/extension.h"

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
  for (INT_PTR i = 0; i < m_arrImages.GetSize(); ++i) {
    for (int field = 0; field <= 1; ++field) {
      CString source;
      AfxExtractSubString(source, m_arrImages[i], field, u'|');
      if (IsURL(source)) continue;
      const CString root = GetPublishRoot(folder);
      const CString subFolder = PrepareImagesFolder(root, source);
      const CString fileName = source.Mid(source.ReverseFind(u'\\') + 1);
      if (!IsPlainFileName(fileName)) continue;
      // Failures (a missing source, an unwritable site) leave this file out; the host cannot act on them.
      CopyFileW(source, root + subFolder + fileName, FALSE);
    }
  }
  return 1;
}
