#include <platform/core/atomic_file.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

namespace {

std::atomic<bool> g_namedForTesting{false};
std::atomic<unsigned> g_sequence{0};

constexpr const char* kTemporaryPrefix = ".qs-";
constexpr const char* kTemporarySuffix = ".tmp";
// Room for the prefix, two numbers and the suffix within a file name.
constexpr size_t kTemporaryNameRoom = 200;
// What WriteFrom moves at a time.
constexpr size_t kCopyPiece = 64 * 1024;

// Past the file-size limit the kernel kills with SIGXFSZ; ignored, the write
// fails with EFBIG instead and the writer can say so. A handler someone else
// installed is left alone.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      sigaction(SIGXFSZ, &ignore, nullptr);
    }
  });
}

// The file a path names with every symbolic link of its last part followed;
// a dangling link gives the file it would name. `found` is what that file's
// lstat gave: 0 with `st` filled, else its errno.
bool FollowLinks(const std::string& path, std::string& target, struct stat& st, int& found) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    st = {};
    found = lstat(target.c_str(), &st) == 0 ? 0 : errno;
    if (found != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t n = readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return false;
    link.resize(static_cast<size_t>(n));
    if (!link.empty() && link[0] == '/') {
      target = link;
    } else {
      const size_t slash = target.rfind('/');
      target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
    }
  }
  errno = ELOOP;
  return false;
}

// What a user may write: what the kernel lets them, and for the superuser,
// whom the kernel lets write anything, a file someone may write at all.
bool UserMayWrite(const std::string& path, const struct stat& st) {
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  return geteuid() != 0 || (st.st_mode & 0222) != 0;
}

std::string TemporaryName(const std::string& base) {
  return kTemporaryPrefix + std::to_string(getpid()) + "-" + std::to_string(g_sequence++) + "-" +
         base.substr(0, kTemporaryNameRoom) + kTemporarySuffix;
}

// The writer's process id in a temporary's name, or 0 when the name is not one of ours.
pid_t OwnerOfTemporary(const char* name) {
  const size_t length = std::strlen(name), prefix = std::strlen(kTemporaryPrefix), suffix = std::strlen(kTemporarySuffix);
  if (length <= prefix + suffix || std::strncmp(name, kTemporaryPrefix, prefix) != 0 ||
      std::strcmp(name + length - suffix, kTemporarySuffix) != 0) {
    return 0;
  }
  const char* p = name + prefix;
  long pid = 0;
  for (; *p >= '0' && *p <= '9' && pid < 1 << 30; ++p) pid = pid * 10 + (*p - '0');
  if (*p != '-' || pid <= 0) return 0;
  const char* sequence = ++p;
  while (*p >= '0' && *p <= '9') ++p;
  return p > sequence && *p == '-' ? static_cast<pid_t>(pid) : 0;
}

bool ProcessIsAlive(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// A folder's identity for as long as it exists; its birth time tells a new
// folder from an old one whose inode number it reuses.
std::tuple<dev_t, ino_t, long long, long long> FolderIdentity(int folderFd) {
  struct statx sx {};
  if (statx(folderFd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &sx) != 0) return {0, 0, 0, 0};
  const bool born = (sx.stx_mask & STATX_BTIME) != 0;
  return {makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino, born ? sx.stx_btime.tv_sec : 0,
          born ? sx.stx_btime.tv_nsec : 0};
}

// Removes the temporaries that dead writers left in a folder. Each folder is
// looked through once per process, so many writes into one folder stay
// linear. A temporary is removed only when its writer is gone and nobody
// holds its lock (a writer in another process namespace still would).
void RemoveDeadTemporaries(int folderFd) {
  static std::mutex mutex;
  static std::set<std::tuple<dev_t, ino_t, long long, long long>> seen;
  const auto identity = FolderIdentity(folderFd);
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (std::get<1>(identity) != 0 && !seen.insert(identity).second) return;
  }
  const int listFd = dup(folderFd);
  if (listFd < 0) return;
  DIR* dir = fdopendir(listFd);
  if (dir == nullptr) {
    close(listFd);
    return;
  }
  while (const dirent* entry = readdir(dir)) {
    const pid_t owner = OwnerOfTemporary(entry->d_name);
    if (owner == 0 || owner == getpid() || ProcessIsAlive(owner)) continue;
    const int fd = openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {}, named {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
        fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(opened.st_mode) &&
        opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
      unlinkat(folderFd, entry->d_name, 0);
    }
    close(fd);
  }
  closedir(dir);
}

// Unnamed files are linked through /proc; without it they cannot be named.
// Whether it is there is asked once per process.
bool UnnamedFilesUsable() {
  static const bool procFds = access("/proc/self/fd", X_OK) == 0;
  return !g_namedForTesting && procFds;
}

}  // namespace

void QsAtomicFile::UseNamedTemporariesForTesting(bool named) { g_namedForTesting = named; }

QsAtomicFile::~QsAtomicFile() { Discard(); }

bool QsAtomicFile::Fail(int error) {
  if (m_error == 0) m_error = error != 0 ? error : EIO;
  return false;
}

std::string QsAtomicFile::ErrorText() const {
  if (m_readOnly) return "read-only (no permission to write it)";
  if (m_notRegular) return "not a regular file";
  switch (m_error) {
    case 0: return std::string();
    case EFBIG: return "file too large (over the file-size limit)";
    case EISDIR: return "is a folder";
    default: return std::strerror(m_error);
  }
}

bool QsAtomicFile::Open(const char* nativePath, Existing existing, unsigned newFileMode) {
  Discard();
  m_error = 0;
  m_readOnly = m_notRegular = m_committed = m_targetExisted = false;
  m_existing = existing;
  IgnoreFileSizeSignal();
  if (nativePath == nullptr || *nativePath == 0) return Fail(ENOENT);
  struct stat old {};
  int found = 0;
  if (!FollowLinks(nativePath, m_target, old, found)) return Fail(errno);
  const size_t slash = m_target.rfind('/');
  m_base = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : m_target.substr(0, slash);
  if (m_base.empty() || m_base == "." || m_base == "..") return Fail(EISDIR);

  const bool replacing = found == 0;
  if (!replacing && found != ENOENT) return Fail(found);
  m_targetExisted = replacing;
  if (replacing) {
    if (S_ISDIR(old.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(old.st_mode)) {
      m_notRegular = true;
      return Fail(EINVAL);
    }
    if (existing == failIfExists) return Fail(EEXIST);
    if (!UserMayWrite(m_target, old)) {
      m_readOnly = true;
      return Fail(EACCES);
    }
  }

  m_folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_folderFd < 0) return Fail(errno);
  RemoveDeadTemporaries(m_folderFd);

  // A replacement starts private and takes the old file's permissions below;
  // a new file is made with its own, which the umask trims.
  const mode_t mode = replacing ? 0600 : static_cast<mode_t>(newFileMode & 0777);
  m_unnamed = UnnamedFilesUsable();
  if (m_unnamed) {
    m_fd = openat(m_folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (m_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Fail(errno);
    m_unnamed = m_fd >= 0;
  }
  for (int attempt = 0; m_fd < 0 && attempt < 100; ++attempt) {
    m_temporary = TemporaryName(m_base);
    m_fd = openat(m_folderFd, m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (m_fd < 0) {
      const int error = errno;
      m_temporary.clear();
      if (error != EEXIST) return Fail(error);
    }
  }
  if (m_fd < 0) return Fail(EEXIST);
  // A named temporary is locked until the writer closes or dies: a live
  // writer's temporary is never taken for a dead one's. An unnamed one is
  // locked before it gets a name, if it ever needs one.
  if (!m_unnamed) flock(m_fd, LOCK_EX);
  if (replacing) {
    if (fchmod(m_fd, old.st_mode & 07777) != 0) return Fail(errno);
    // Only the superuser may give a file away; for anyone else this keeps the owner they are.
    if (old.st_uid != geteuid() || old.st_gid != getegid()) (void)!fchown(m_fd, old.st_uid, old.st_gid);
  }
  return true;
}

bool QsAtomicFile::Write(const void* data, size_t size) {
  if (m_fd < 0) return Fail(EBADF);
  if (m_error != 0) return false;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(m_fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool QsAtomicFile::WriteFrom(int source, int* sourceError) {
  if (sourceError != nullptr) *sourceError = 0;
  if (m_fd < 0) return Fail(EBADF);
  if (m_error != 0) return false;
  // Within the kernel first: no bytes pass through this process. It may not
  // join these two files, or may not say the whole of one (a file system
  // that shows no size); the rest then goes through a buffer from where it
  // stopped, which also tells a failed read from a failed write.
  bool copiedAny = false;
  for (;;) {
    const ssize_t n = copy_file_range(source, nullptr, m_fd, nullptr, kCopyPiece, 0);
    if (n > 0) {
      copiedAny = true;
      continue;
    }
    if (n == 0 && copiedAny) return true;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  std::unique_ptr<char[]> buffer(new char[kCopyPiece]);
  for (;;) {
    const ssize_t n = read(source, buffer.get(), kCopyPiece);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (sourceError != nullptr) *sourceError = errno;
      return Fail(errno);
    }
    if (n == 0) return true;
    if (!Write(buffer.get(), static_cast<size_t>(n))) return false;
  }
}

bool QsAtomicFile::WriteRange(int source, uint64_t offset, uint64_t size, uint64_t& copied, int* sourceError) {
  copied = 0;
  if (sourceError != nullptr) *sourceError = 0;
  if (m_fd < 0) return Fail(EBADF);
  if (m_error != 0) return false;
  // As WriteFrom: within the kernel while it copies, then through a buffer.
  loff_t at = static_cast<loff_t>(offset);
  while (copied < size) {
    const size_t piece = static_cast<size_t>(std::min<uint64_t>(size - copied, kCopyPiece));
    const ssize_t n = copy_file_range(source, &at, m_fd, nullptr, piece, 0);
    if (n > 0) {
      copied += static_cast<uint64_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  std::unique_ptr<char[]> buffer;
  while (copied < size) {
    if (!buffer) buffer.reset(new char[kCopyPiece]);
    const size_t piece = static_cast<size_t>(std::min<uint64_t>(size - copied, kCopyPiece));
    const ssize_t n = pread(source, buffer.get(), piece, static_cast<off_t>(offset + copied));
    if (n < 0) {
      if (errno == EINTR) continue;
      if (sourceError != nullptr) *sourceError = errno;
      return Fail(errno);
    }
    if (n == 0) return true;
    if (!Write(buffer.get(), static_cast<size_t>(n))) return false;
    copied += static_cast<uint64_t>(n);
  }
  return true;
}

bool QsAtomicFile::Status(struct stat& st) const {
  if (m_fd < 0) {
    errno = EBADF;
    return false;
  }
  return fstat(m_fd, &st) == 0;
}

bool QsAtomicFile::Link() {
  if (m_unnamed) {
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    // Where there was no file to replace, the link itself puts the content in
    // place; it refuses a name that has come since, which only failIfExists keeps.
    if (m_existing == failIfExists || !m_targetExisted) {
      if (linkat(AT_FDCWD, self.c_str(), m_folderFd, m_base.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
      if (m_existing == failIfExists || errno != EEXIST) return Fail(errno);
    }
    // A link cannot replace a name: the file gets a temporary name first.
    flock(m_fd, LOCK_EX);
    for (int attempt = 0; m_temporary.empty(); ++attempt) {
      m_temporary = TemporaryName(m_base);
      if (linkat(AT_FDCWD, self.c_str(), m_folderFd, m_temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        const int error = errno;
        m_temporary.clear();
        if (error != EEXIST || attempt >= 100) return Fail(error);
      }
    }
  }
  if (m_existing == failIfExists) {
    if (renameat2(m_folderFd, m_temporary.c_str(), m_folderFd, m_base.c_str(), RENAME_NOREPLACE) == 0) {
      m_temporary.clear();
      return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return Fail(errno);
    // This file system cannot rename that way; a hard link refuses an existing name too.
    if (linkat(m_folderFd, m_temporary.c_str(), m_folderFd, m_base.c_str(), 0) != 0) return Fail(errno);
    return true;  // Discard removes the temporary name
  }
  if (renameat(m_folderFd, m_temporary.c_str(), m_folderFd, m_base.c_str()) != 0) return Fail(errno);
  m_temporary.clear();
  return true;
}

bool QsAtomicFile::Commit(Flush flush) {
  if (m_fd < 0) return Fail(EBADF);
  if (m_error != 0) {
    Discard();
    return false;
  }
  bool ok = (flush == noFlush || fsync(m_fd) == 0 || Fail(errno)) && Link();
  if (ok && flush == flushToDisk && fsync(m_folderFd) != 0) ok = Fail(errno);
  m_committed = ok;
  Discard();
  return ok;
}

void QsAtomicFile::Discard() {
  if (!m_temporary.empty() && m_folderFd >= 0) unlinkat(m_folderFd, m_temporary.c_str(), 0);
  m_temporary.clear();
  if (m_fd >= 0) close(m_fd);
  if (m_folderFd >= 0) close(m_folderFd);
  m_fd = m_folderFd = -1;
}

int QsWriteWholeFile(const char* nativePath, const void* data, size_t size, QsAtomicFile::Flush flush,
                     unsigned newFileMode, std::string* errorText) {
  QsAtomicFile file;
  const bool ok = file.Open(nativePath, QsAtomicFile::replaceExisting, newFileMode) && file.Write(data, size) &&
                  file.Commit(flush);
  if (!ok && errorText != nullptr) *errorText = file.ErrorText();
  return ok ? 0 : file.Error();
}
