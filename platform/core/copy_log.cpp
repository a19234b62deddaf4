/*
 * Remembers, for as long as the process runs, which files were finished as copies of which others,
 * so a later pair of stat results can be judged without reading content. QsNoteCompletedCopy files
 * an entry under the copy's device and inode; QsIsCompletedCopy looks it up and compares sizes and
 * times. Both take g_mutex around the shared map.
 */
#include <platform/core/copy_log.h>

#include <mutex>
#include <unordered_map>

namespace {

struct FileKey {
  dev_t device;
  ino_t inode;
  bool operator==(const FileKey& other) const { return device == other.device && inode == other.inode; }
};

struct FileKeyHash {
  size_t operator()(const FileKey& key) const {
    return std::hash<unsigned long long>()(static_cast<unsigned long long>(key.inode) * 1000003u ^
                                           static_cast<unsigned long long>(key.device));
  }
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

struct CompletedCopy {
  FileKey source;
  off_t size;
  timespec sourceModified, sourceChanged;
  timespec copyModified;
};

std::mutex g_mutex;
// Never freed, so it stays usable while other statics are destroyed at exit. Callers must hold
// g_mutex.
std::unordered_map<FileKey, CompletedCopy, FileKeyHash>& Log() {
  static auto* log = new std::unordered_map<FileKey, CompletedCopy, FileKeyHash>();
  return *log;
}

}  // namespace

void QsNoteCompletedCopy(const struct stat& source, const struct stat& copy) {
  if (!S_ISREG(source.st_mode) || !S_ISREG(copy.st_mode) || source.st_size != copy.st_size) return;
  const CompletedCopy entry{{source.st_dev, source.st_ino}, copy.st_size, source.st_mtim, source.st_ctim, copy.st_mtim};
  std::lock_guard<std::mutex> lock(g_mutex);
  // Copying again onto the same inode replaces its earlier entry.
  Log().insert_or_assign(FileKey{copy.st_dev, copy.st_ino}, entry);
}

bool QsIsCompletedCopy(const struct stat& source, const struct stat& copy) {
  if (!S_ISREG(source.st_mode) || !S_ISREG(copy.st_mode)) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto it = Log().find(FileKey{copy.st_dev, copy.st_ino});
  if (it == Log().end()) return false;
  const CompletedCopy& c = it->second;
  // The copy's change time is left out, so a chmod of the copy keeps the match, while one of the
  // source ends it.
  return c.source == FileKey{source.st_dev, source.st_ino} && c.size == source.st_size && c.size == copy.st_size &&
         SameTime(c.sourceModified, source.st_mtim) && SameTime(c.sourceChanged, source.st_ctim) &&
         SameTime(c.copyModified, copy.st_mtim);
}
