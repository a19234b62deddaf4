// Checks that keep a publication to what the page needs. Before anything is
// copied, every local file the slideshows name must be a regular file (a
// device would never end, a FIFO never start) holding a web picture, so a
// received document cannot publish a private file; after copying, every
// picture the page refers to must be in the site, so a gap is never reported
// as success.
#pragma once

#include "host/publish_plan.h"

#include <string>
#include <unordered_set>
#include <vector>

// "PNG", "JPEG", "GIF" or "WebP" by signature, "SVG" by its root element, or
// empty when the first bytes of a file are none of these.
std::string WebPictureFormat(const std::string& head);

// A planned source that may not be published, and why.
struct RefusedSource {
  std::string file;      // the source as the plan names it
  std::string why;       // "not a regular file", "not a web picture (...)"
  std::string objectId;  // the slideshow that names it
};
// Each planned source that may not be published: not a regular file, or
// (unless anyFile) not a web picture. Missing and unreadable files are not
// named here: the copy reports them.
std::vector<RefusedSource> RefusedSources(const std::vector<PlannedCopy>& plan, bool anyFile);

// The local picture addresses of a page (img and source elements, image
// preloads), each once, in page order, as a browser resolves them: entities
// and percent escapes decoded, query and fragment dropped, "\" read as "/".
std::vector<std::string> PagePictureAddresses(const std::string& html);

// The native path in the site of a local address relative to the page at the
// site's root, or empty when the address leads out of the site.
std::string SiteFileOf(const std::string& address, const std::string& siteDir);

// The addresses of the page whose file is not a regular file in the site.
// Files in `present` were just found to be regular files of the site and are
// not looked at again.
std::vector<std::string> PicturesMissingFromSite(const std::string& html, const std::string& siteDir,
                                                 const std::unordered_set<std::string>& present = {});

// Why a planned copy did not arrive, in the system's words: the copy is tried
// again without being put in place.
std::string CopyFailureReason(const PlannedCopy& copy);
