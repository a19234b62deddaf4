// The picture step of publishing: once the module has copied the pictures
// into the site, each copied PNG, JPEG, GIF or WebP is prepared for the page
// in place (host/picture_prepare.h); SVG and other files stay as copied.
// Pictures are prepared on all cores, one per core at a time, each by one of
// libvips' worker threads. How many run at once is bounded by the memory
// their decoding takes (a progressive JPEG or an interlaced PNG is held
// whole), so peak memory stays bounded whatever the number of pictures: a
// picture that alone takes more than the budget runs alone.
#pragma once

#include "host/picture_prepare.h"
#include "host/publish_checks.h"
#include "host/publish_plan.h"

#include <functional>
#include <string>
#include <vector>

// Working memory the pictures prepared at once may take together.
constexpr long long kPictureMemoryBudget = 192LL << 20;

struct PictureJob {
  std::string siteFile;  // the site's copy, replaced in place
  int neededWidth = 0;   // device pixels; 0 for any
};

struct PictureReport {
  PictureJob job;
  PreparedPicture prepared;
};

// Called after each picture with the number done and the number in all,
// from the thread that finished it, one call at a time.
using PictureProgress = std::function<void(size_t done, size_t total)>;

// Prepares the pictures among `jobs` (other files are left out of the
// result) and reports each, in the order of `jobs`.
std::vector<PictureReport> PreparePictures(const std::vector<PictureJob>& jobs, const PictureEncoding& encoding,
                                           const PictureProgress& progress);

// Before anything is published: each planned source with a picture
// signature that cannot be prepared (a header libvips cannot read, more
// pixels than kMaxPicturePixels), read from the file as `sources` opened it.
std::vector<RefusedSource> PicturesRefusedForPreparing(const std::vector<PlannedCopy>& plan,
                                                       const CheckedSources& sources);

// "2.95 MB -> 151.2 kB, 960 x 720 (scaled down, turned upright, tags removed)"
std::string DescribePreparedPicture(const PreparedPicture& picture);

// The step's part of the publication's summary line: how many pictures were
// prepared and left as copied, and their bytes before and after:
// "6 pictures prepared for the web (17.70 MB before, 0.93 MB after, 5.2 %)".
std::string SummarizePictures(const std::vector<PictureReport>& reports);

// A byte count for people: "812 bytes", "151.2 kB", "17.70 MB".
std::string FormatBytes(long long bytes);
