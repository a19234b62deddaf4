// File-system services in the module's path form. Paths arrive with "\"
// separators and are turned into native paths here, at the system boundary;
// failures set the calling thread's last error as the kernel services would.
#include <platform/fileops.h>

#include <platform/cstring.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace {

thread_local DWORD t_lastError = ERROR_SUCCESS;

DWORD ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES: case EPERM: case EROFS: case EISDIR: case EBUSY: case ETXTBSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC: case EDQUOT: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_GEN_FAILURE;
  }
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

bool IsEmpty(LPCWSTR path) { return path == nullptr || *path == 0; }

std::string Native(LPCWSTR modulePath) { return QsNativePath(modulePath).ToUtf8(); }

// Closes a descriptor on every path out of CopyFileW.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  // Closes now and reports whether the kernel accepted the last writes.
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

// Creates a new, empty file beside the destination; its mode follows the
// umask like any new file, so nothing of the source's mode is carried over.
int CreateTemporary(const std::string& destination, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const size_t slash = destination.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : destination.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + ".qscopy-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Moves the finished copy into place without replacing an existing file.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot rename that way: a hard link refuses an existing name too.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

CString QsNativePath(LPCWSTR modulePath) {
  CString path(modulePath);
  path.Replace(u'\\', u'/');
  return path;
}

CString QsModulePath(LPCWSTR nativePath) {
  CString path(nativePath);
  path.Replace(u'/', u'\\');
  return path;
}

BOOL CopyFileW(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists) {
  if (IsEmpty(existingFile) || IsEmpty(newFile)) return Fail(ERROR_PATH_NOT_FOUND);
  const std::string source = Native(existingFile);
  const std::string destination = Native(newFile);

  Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return Fail(ErrorFromErrno(errno));
  struct stat st;
  if (::fstat(in.get(), &st) != 0) return Fail(ErrorFromErrno(errno));
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);

  struct stat existing;
  if (::stat(destination.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    if (failIfExists) return Fail(ERROR_FILE_EXISTS);
  }
  if (destination.empty() || destination.back() == '/') return Fail(ERROR_PATH_NOT_FOUND);

  std::string temporary;
  Descriptor out(CreateTemporary(destination, temporary));
  if (out.get() < 0) return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));

  // Streamed in pieces, so a large picture never sits in memory whole.
  static constexpr size_t kChunk = 64 * 1024;
  std::string chunk(kChunk, '\0');
  DWORD error = ERROR_SUCCESS;
  for (;;) {
    const ssize_t n = ::read(in.get(), chunk.data(), kChunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno == EIO ? ERROR_READ_FAULT : ErrorFromErrno(errno);
      break;
    }
    if (n == 0) break;
    if (!WriteAll(out.get(), chunk.data(), static_cast<size_t>(n))) {
      error = errno == EIO ? ERROR_WRITE_FAULT : ErrorFromErrno(errno);
      break;
    }
  }
  if (!out.Close() && error == ERROR_SUCCESS) error = errno == EIO ? ERROR_WRITE_FAULT : ErrorFromErrno(errno);
  if (error == ERROR_SUCCESS) {
    const bool moved = failIfExists ? RenameNoReplace(temporary, destination)
                                    : ::rename(temporary.c_str(), destination.c_str()) == 0;
    if (!moved) error = errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno);
  }
  if (error != ERROR_SUCCESS) {
    ::unlink(temporary.c_str());
    return Fail(error);
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  if (IsEmpty(path)) return Fail(ERROR_PATH_NOT_FOUND);
  if (::mkdir(Native(path).c_str(), 0777) != 0) {
    if (errno == ENOENT) return Fail(ERROR_PATH_NOT_FOUND);
    return Fail(ErrorFromErrno(errno));
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR path) {
  if (IsEmpty(path)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  struct stat st;
  if (::stat(Native(path).c_str(), &st) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if ((st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}
