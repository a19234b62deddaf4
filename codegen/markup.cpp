// The slideshow's body markup: one slide per image, the arrows, an empty
// caption the script fills, and a row of thumbnails. Titles and file names go
// in verbatim; the host replaces "$ID$" with the element id.
#include "codegen/formatters.h"
#include "extension/extension.h"
#include "extension/image_record.h"

CString CQuillsiteExtension::GetHtml(LPCWSTR) {
  // A stored name becomes the address the published copy will have: the
  // shared folder, the sub-folder the host assigns to its extension, and the
  // file name (web addresses are linked as they stand).
  auto pictureAddress = [this](const CString& stored) {
    CString name = stored.Mid(stored.ReverseFind(u'\\') + 1);
    if (IsURL(name)) return name;
    CString address = GetSharedFolder();
    CString subFolder = GetPublishSubFolder(name);
    if (!subFolder.IsEmpty()) {
      address += subFolder;
      address += u'/';
    }
    address += name;
    return address;
  };

  const int count = static_cast<int>(m_arrImages.GetSize());
  const CString countText = IntToString(count);
  CString html;
  html += u"<div id=\"$ID$\">\r\n";
  for (int i = 0; i < count; ++i) {
    const ImageRecord record = ImageRecord::Split(m_arrImages[i]);
    html += u"   <div class=\"slide\">\r\n";
    html += u"      <div class=\"pagination\">";
    html += IntToString(i + 1);
    html += u" / ";
    html += countText;
    html += u"</div>\r\n";
    html += u"      <img src=\"";
    html += pictureAddress(record.file);
    html += u"\" alt=\"";
    html += record.title;
    html += u"\">\r\n";
    html += u"   </div>\r\n";
  }
  html += u"   <a class=\"prev\" onclick=\"showSlide_$ID$(slideIndex_$ID$ -= 1, true)\">&#10094;</a>\r\n";
  html += u"   <a class=\"next\" onclick=\"showSlide_$ID$(slideIndex_$ID$ += 1, true)\">&#10095;</a>\r\n";
  html += u"   <div class=\"caption\">\r\n";
  html += u"      <p class=\"title\"></p>\r\n";
  html += u"   </div>\r\n";
  html += u"   <div class=\"thumbnails\">\r\n";
  for (int j = 0; j < count; ++j) {
    const ImageRecord record = ImageRecord::Split(m_arrImages[j]);
    html += u"      <div class=\"thumbnail\">\r\n";
    html += u"         <img class=\"image\" src=\"";
    html += pictureAddress(record.thumbnail.IsEmpty() ? record.file : record.thumbnail);
    html += u"\" onclick=\"showSlide_$ID$(slideIndex_$ID$ = ";
    html += IntToString(j + 1);
    html += u", true)\" alt=\"";
    html += record.title;
    html += u"\">\r\n";
    html += u"      </div>\r\n";
  }
  html += u"   </div>\r\n";
  html += u"</div>\r\n";
  return html;
}
