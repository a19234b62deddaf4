// ImageRecord: one slideshow image as m_arrImages keeps it, a single text of
// four fields joined by "|": image file, thumbnail file, title, description.
// Nothing is escaped: a "|" inside a field starts the next one. A missing
// field reads as empty and fields after the fourth are not read, as
// AfxExtractSubString splits them. Joining always writes all four fields.
//
// Header only: the host reads and writes the same records in its documents.
#pragma once

#include <platform/platform.h>

struct ImageRecord {
  CString file;         // the picture, a path or a web address
  CString thumbnail;    // may be empty: the picture stands in for it
  CString title;        // alt text and caption, inserted verbatim
  CString description;  // kept, never published

  // One pass over the text.
  static ImageRecord Split(LPCWSTR text) {
    ImageRecord record;
    CString* const fields[] = {&record.file, &record.thumbnail, &record.title, &record.description};
    LPCWSTR start = text != nullptr ? text : u"";
    for (CString* field : fields) {
      LPCWSTR end = start;
      while (*end != 0 && *end != u'|') ++end;
      *field = CString(start, static_cast<int>(end - start));
      if (*end == 0) break;
      start = end + 1;
    }
    return record;
  }

  CString Join() const {
    CString text;
    text.Preallocate(file.GetLength() + thumbnail.GetLength() + title.GetLength() + description.GetLength() + 3);
    text += file;
    text += u'|';
    text += thumbnail;
    text += u'|';
    text += title;
    text += u'|';
    text += description;
    return text;
  }
};
