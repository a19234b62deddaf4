/*
 * Gathers the texts of an image record that hold a double quote, at most one hazard for each text
 * however many quotes it has.
 */
#include "host/page_text_checks.h"

namespace {

// The page writes a picture under the name after its last folder separator.
CString PublishedName(const CString& stored) { return stored.Mid(stored.ReverseFind(u'\\') + 1); }

void Check(const CString& text, const char* field, const char* place, std::vector<PageTextHazard>& out) {
  if (text.Find(u'"') >= 0) out.push_back(PageTextHazard{text.ToUtf8(), field, '"', place});
}

}  // namespace

std::string PageTextHazard::Explanation() const {
  return std::string("holds '") + character + "', which ends the " + place + " it is written into";
}

std::vector<PageTextHazard> FindPageTextHazards(const ImageRecord& image) {
  std::vector<PageTextHazard> hazards;
  Check(image.title, "title", "alt attribute", hazards);
  // A quote in a folder's name is no hazard, as that part is cut off. Without a separator
  // ReverseFind gives -1, so Mid(0) keeps the whole name.
  Check(PublishedName(image.file), "file name", "src attribute", hazards);
  if (!image.thumbnail.IsEmpty()) Check(PublishedName(image.thumbnail), "thumbnail's file name", "src attribute", hazards);
  return hazards;
}
