#include "host/picture_needs.h"

#include "extension/image_record.h"

#include <algorithm>
#include <climits>

void PictureNeeds::Require(const std::string& siteFile, int width) {
  if (siteFile.empty()) return;
  const auto [it, isNew] = m_widths.try_emplace(siteFile, width);
  if (isNew) return;
  // Once unbounded, always unbounded.
  if (it->second == kUnbounded || width == kUnbounded) {
    it->second = kUnbounded;
  } else {
    it->second = std::max(it->second, width);
  }
}

void PictureNeeds::AddSlideshow(const PublishPlan& plan, int width, const std::vector<CString>& records) {
  const long long count = static_cast<long long>(records.size());
  const int slide = width > 0 ? static_cast<int>(std::min<long long>(1LL * width * kPictureDensity, INT_MAX))
                              : kUnbounded;
  // Each thumbnail takes 100/N percent of the row; rounded up so that it is never short.
  const int thumbnail =
      width > 0 ? static_cast<int>((1LL * width * kPictureDensity + count - 1) / std::max(count, 1LL)) : kUnbounded;
  for (const CString& text : records) {
    const ImageRecord record = ImageRecord::Split(text);
    Require(plan.DestinationOf(record.file), slide);
    // The row shows the picture itself when the record has no thumbnail.
    Require(plan.DestinationOf(record.thumbnail.IsEmpty() ? record.file : record.thumbnail), thumbnail);
  }
}

int PictureNeeds::WidthFor(const std::string& siteFile) const {
  const auto it = m_widths.find(siteFile);
  return it == m_widths.end() ? kUnbounded : it->second;
}
