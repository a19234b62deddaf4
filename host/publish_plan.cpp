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

// Closes on every way out.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ReadOnlyFile() {
    if (m_fd >= 0) ::close(m_fd);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool IsOpen() const { return m_fd >= 0; }
  int Descriptor() const { return m_fd; }

  // Fills up to `size` bytes; fewer only at the end. -1 on a read error.
  ssize_t ReadFull(char* data, size_t size) {
    size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(m_fd, data + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
  }

 private:
  int m_fd;
};

// Compares two open files piece by piece, so that large pictures are never
// held in memory whole. Regular files of different sizes differ without a
// read, and those of equal size are read exactly to their end.
bool SameContent(ReadOnlyFile& source, ReadOnlyFile& destination) {
  struct stat a, b;
  if (::fstat(source.Descriptor(), &a) != 0 || ::fstat(destination.Descriptor(), &b) != 0) return false;
  if (!S_ISREG(b.st_mode)) return false;
  const bool sized = S_ISREG(a.st_mode);
  if (sized && a.st_size != b.st_size) return false;
  char bufferA[64 * 1024], bufferB[64 * 1024];
  // Past the known size one more read of each must find the end, unless the
  // size is not known.
  off_t left = sized ? a.st_size : -1;
  for (;;) {
    const size_t want = left >= 0 && left < static_cast<off_t>(sizeof bufferA) ? static_cast<size_t>(left) : sizeof bufferA;
    if (want == 0) return true;
    const ssize_t n = source.ReadFull(bufferA, want);
    const ssize_t m = destination.ReadFull(bufferB, want);
    if (n < 0 || m < 0 || n != m || std::memcmp(bufferA, bufferB, static_cast<size_t>(n)) != 0) return false;
    if (static_cast<size_t>(n) < want) return left < 0;  // an end before the known size: cut short
    if (left >= 0) left -= n;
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

CopyOutcome CheckCopy(const PlannedCopy& copy) {
  if (copy.superseded) return CopyOutcome::Superseded;
  // A copy this process completed, with neither file changed since, is known
  // without reading both.
  struct stat sourceNow {}, destinationNow {};
  if (::stat(copy.source.c_str(), &sourceNow) == 0 && ::stat(copy.destination.c_str(), &destinationNow) == 0 &&
      QsIsCompletedCopy(sourceNow, destinationNow)) {
    return CopyOutcome::Copied;
  }
  ReadOnlyFile source(copy.source);
  if (!source.IsOpen()) return CopyOutcome::SourceMissing;
  ReadOnlyFile destination(copy.destination);
  if (!destination.IsOpen()) return CopyOutcome::NotCopied;
  return SameContent(source, destination) ? CopyOutcome::Copied : CopyOutcome::NotCopied;
}
