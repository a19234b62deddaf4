#include "host/publish_plan.h"

#include "host/host_paths.h"

#include "extension/image_record.h"

#include <platform/core/copy_log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

const std::vector<std::string>& PublishFolderTable() {
  static const std::vector<std::string> table = {"gif|images", "jpg|images", "jpeg|images", "png|images",
                                                 "webp|images"};
  return table;
}

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The text after the last "\" of a module path: the name the copy gets.
std::string FileNameOf(const CString& modulePath) {
  return modulePath.Mid(modulePath.ReverseFind(u'\\') + 1).ToUtf8();
}

// Fills up to `size` bytes of `fd` from `offset`; fewer only at the end. -1 on a read error.
ssize_t ReadFullAt(int fd, char* data, size_t size, off_t offset) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, data + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

// Compares two open files piece by piece, so that large pictures are never
// held in memory whole. Files of different sizes differ without a read, and
// those of equal size are read exactly to their end.
bool SameContent(int source, int destination) {
  struct stat a, b;
  if (::fstat(source, &a) != 0 || ::fstat(destination, &b) != 0) return false;
  if (!S_ISREG(a.st_mode) || !S_ISREG(b.st_mode) || a.st_size != b.st_size) return false;
  char bufferA[64 * 1024], bufferB[64 * 1024];
  off_t at = 0;
  for (;;) {
    const off_t left = a.st_size - at;
    const size_t want = left < static_cast<off_t>(sizeof bufferA) ? static_cast<size_t>(left) : sizeof bufferA;
    if (want == 0) {
      // Past the size both must end.
      char extra;
      return ReadFullAt(source, &extra, 1, at) == 0 && ReadFullAt(destination, &extra, 1, at) == 0;
    }
    const ssize_t n = ReadFullAt(source, bufferA, want, at);
    const ssize_t m = ReadFullAt(destination, bufferB, want, at);
    if (n != static_cast<ssize_t>(want) || m != n || std::memcmp(bufferA, bufferB, want) != 0) return false;
    at += n;
  }
}

}  // namespace

PublishFolders::PublishFolders(const std::vector<std::string>& table) {
  for (const std::string& entry : table) {
    const std::string lowered = Lower(entry);
    const auto bar = lowered.find('|');
    // Later entries replace earlier ones, as in the module's own lookup.
    m_byExtension[lowered.substr(0, bar)] = bar == std::string::npos ? std::string() : lowered.substr(bar + 1);
  }
}

const std::string& PublishFolders::For(const std::string& fileName) const {
  static const std::string none;
  const auto dot = fileName.rfind('.');
  if (dot == std::string::npos || dot + 1 == fileName.size()) return none;
  const auto it = m_byExtension.find(Lower(fileName.substr(dot + 1)));
  return it == m_byExtension.end() ? none : it->second;
}

PublishPlan::PublishPlan(std::string outDir, const std::vector<std::string>& table)
    : m_outDir(std::move(outDir)), m_folders(table) {}

std::string PublishPlan::DestinationOf(const CString& modulePath) const {
  if (modulePath.IsEmpty()) return {};
  if (LooksLikeWebAddress(modulePath.ToUtf8())) return {};
  const std::string name = FileNameOf(modulePath);
  // The module copies nothing that is not a plain file name.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return {};
  const std::string& folder = m_folders.For(name);
  return m_outDir + "/" + (folder.empty() ? "" : folder + "/") + name;
}

void PublishPlan::AddFile(const std::string& objectId, const CString& modulePath) {
  std::string destination = DestinationOf(modulePath);
  if (destination.empty()) return;
  PlannedCopy copy;
  copy.source = ToNativePath(modulePath);
  copy.destination = std::move(destination);
  copy.objectId = objectId;
  const auto [it, isNew] = m_liveByDestination.try_emplace(copy.destination, m_copies.size());
  if (!isNew) {
    PlannedCopy& earlier = m_copies[it->second];
    if (earlier.source == copy.source) return;
    earlier.superseded = true;
    it->second = m_copies.size();
  }
  m_copies.push_back(std::move(copy));
}

void PublishPlan::Add(const std::string& objectId, const std::vector<CString>& images,
                      const std::vector<CString>& thumbnails) {
  // CopyFiles takes each record's image, then its thumbnail.
  for (size_t i = 0; i < std::max(images.size(), thumbnails.size()); ++i) {
    if (i < images.size()) AddFile(objectId, images[i]);
    if (i < thumbnails.size()) AddFile(objectId, thumbnails[i]);
  }
}

void PublishPlan::AddSlideshow(const std::string& objectId, IQuillsiteExtension& object,
                               const std::vector<CString>& records) {
  std::vector<CString> images, thumbnails;
  const int count = object.GetAssetCount();
  images.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) images.push_back(object.GetAssetFileName(i));
  thumbnails.reserve(records.size());
  for (const CString& record : records) thumbnails.push_back(ImageRecord::Split(record).thumbnail);
  Add(objectId, images, thumbnails);
}

CopyOutcome CheckCopy(const PlannedCopy& copy, const NamedFile& source) {
  if (copy.superseded) return CopyOutcome::Superseded;
  if (!source.ok()) {
    const bool missing = source.problem() == NamedFile::kCannotOpen &&
                         (source.error() == ENOENT || source.error() == ENOTDIR);
    return missing ? CopyOutcome::SourceMissing : CopyOutcome::NotCopied;
  }
  // A copy this process completed, with neither file changed since, is known
  // without reading both.
  struct stat sourceNow {}, destinationNow {};
  if (source.StatusNow(sourceNow) && ::stat(copy.destination.c_str(), &destinationNow) == 0 &&
      QsIsCompletedCopy(sourceNow, destinationNow)) {
    return CopyOutcome::Copied;
  }
  const NamedFile::Use use = source.Open();
  if (!use.ok()) return CopyOutcome::NotCopied;
  const int destination = ::open(copy.destination.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (destination < 0) return CopyOutcome::NotCopied;
  const bool same = SameContent(use.fd(), destination);
  ::close(destination);
  return same ? CopyOutcome::Copied : CopyOutcome::NotCopied;
}
