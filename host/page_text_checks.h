// Which texts of an image record the page cannot show as they are. The page
// takes titles and file names verbatim, by design: a title goes into the alt
// attribute of the slide's and the thumbnail's picture, a file name (the part
// after the last folder) into their src attribute, both between double
// quotes, so a '"' in them ends the attribute early and the rest spills into
// the page. The description is kept in the document and never published.
#pragma once

#include <platform/platform.h>

#include "extension/image_record.h"

#include <string>
#include <vector>

struct PageTextHazard {
  std::string text;   // the whole text, UTF-8
  std::string field;  // "title", "file name", "thumbnail's file name"
  char character;     // the character that ends the attribute
  std::string place;  // "alt attribute", "src attribute"

  // "holds '\"', which ends the alt attribute it is written into"
  std::string Explanation() const;
};

std::vector<PageTextHazard> FindPageTextHazards(const ImageRecord& image);
