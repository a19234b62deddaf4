// How wide each published picture file is shown at most, in device pixels
// of a screen with two of them per page pixel. A slide fills its slideshow's
// box, the object's placement width; a thumbnail its share of the thumbnail
// row, the box divided by the number of slides. A file shown in several
// places (a slide that is also its own thumbnail, a picture in two
// slideshows, two names that land on one site file) needs the largest of
// them. A slideshow whose width the page decides bounds nothing.
#pragma once

#include <platform/platform.h>

#include "host/publish_plan.h"

#include <string>
#include <unordered_map>
#include <vector>

// Device pixels per page pixel the pictures are prepared for.
constexpr int kPictureDensity = 2;

class PictureNeeds {
 public:
  // The width a file needs when nothing bounds it.
  static constexpr int kUnbounded = 0;

  // One slideshow `width` page pixels wide (0 when the page decides) and its
  // image records, whose files land where `plan` says.
  void AddSlideshow(const PublishPlan& plan, int width, const std::vector<CString>& records);
  // One place a site file is shown `width` device pixels wide (kUnbounded: any).
  void Require(const std::string& siteFile, int width);

  // The widest need of a site file, kUnbounded when nothing bounds it or it
  // was never named.
  int WidthFor(const std::string& siteFile) const;

 private:
  std::unordered_map<std::string, int> m_widths;
};
