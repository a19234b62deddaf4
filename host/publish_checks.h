// Checks that keep a publication to what the page needs. Before anything is
// copied, every local file the slideshows name must be a regular file (a
// device would never end, a FIFO never start) holding a web picture, so a
// received document cannot publish a private file, and the copies are made
// from the very files that were checked; after copying, every
// picture the page refers to must be in the site, so a gap is never reported
// as success.
#pragma once

#include "host/named_file.h"
#include "host/publish_plan.h"

#include <platform/core/file_loan.h>

#include <string>
#include <unordered_map>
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

// Every source of a publication, each opened once and checked before
// anything is written (host/named_file.h): a regular file holding no more
// than its size, within a picture's limit, and (unless anyFile) a web
// picture by its first bytes. The module's copies are made from these same
// open files (LendTo), and what arrived is judged against them.
class CheckedSources {
 public:
  CheckedSources(const std::vector<PlannedCopy>& plan, bool anyFile);

  // Each source that may not be published. Missing and unreadable files are
  // not named here: the copy reports them.
  const std::vector<RefusedSource>& Refused() const { return m_refused; }
  // The source as it was opened and checked; null for a path not in the plan.
  const NamedFile* Source(const std::string& nativePath) const;
  // Lends every source that passed its check to CopyFileW.
  void LendTo(QsFileLoan& loan) const;

 private:
  // Why a source may not be published, or empty (a missing file is the copy's to report).
  static std::string Refusal(NamedFile& file, bool anyFile, char* head);

  std::unordered_map<std::string, NamedFile> m_files;
  std::vector<RefusedSource> m_refused;
};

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

// Why a planned copy did not arrive, in the system's words: what the loan
// noted of the module's copy, or else what a copy from the same open file
// meets when it is tried again without being put in place.
std::string CopyFailureReason(const PlannedCopy& copy, const NamedFile& source, const QsFileLoan& loan);
