// File-system services in the module's path form. Paths arrive with "\"
// separators and are turned into native paths here, at the system boundary;
// failures set the calling thread's last error as the kernel services would.
#include <platform/core/fileops.h>

#include <platform/core/atomic_file.h>
#include <platform/core/copy_log.h>
#include <platform/core/file_loan.h>
#include <platform/core/cstring.h>

#include "platform/core/file_loan_books.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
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

// Empty for a path on a drive the table does not hold, which every service
// treats as a missing path.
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

 private:
  int m_fd;
};

DWORD CopyErrorFrom(int err) {
  switch (err) {
    case EIO: return ERROR_WRITE_FAULT;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOENT: return ERROR_PATH_NOT_FOUND;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case EINVAL: return ERROR_ACCESS_DENIED;  // the destination is no regular file
    default: return ErrorFromErrno(err);
  }
}

}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

namespace {

std::mutex g_drivesMutex;
CString g_drives[26];  // native folder per drive letter, empty when not mapped

int DriveIndex(WCHAR letter) {
  const WCHAR upper = letter >= u'a' && letter <= u'z' ? static_cast<WCHAR>(letter - 0x20) : letter;
  return upper >= u'A' && upper <= u'Z' ? upper - u'A' : -1;
}

}  // namespace

BOOL QsMapDrive(WCHAR letter, LPCWSTR nativeFolder) {
  const int index = DriveIndex(letter);
  if (index < 0) return FALSE;
  CString folder(nativeFolder);
  if (!folder.IsEmpty() && folder[0] != u'/') return FALSE;
  // A folder joined to the rest of a path needs no closing separator.
  while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == u'/') folder.Delete(folder.GetLength() - 1);
  std::lock_guard<std::mutex> lock(g_drivesMutex);
  g_drives[index] = folder;
  return TRUE;
}

CString QsDriveFolder(WCHAR letter) {
  const int index = DriveIndex(letter);
  if (index < 0) return CString();
  std::lock_guard<std::mutex> lock(g_drivesMutex);
  return g_drives[index];
}

CString QsNativePath(LPCWSTR modulePath) {
  CString path(modulePath);
  if (path.GetLength() >= 2 && path[1] == u':' && DriveIndex(path[0]) >= 0) {
    // "C:", "C:\x" and "C:x" all start at the drive's folder: it has no working folder of its own.
    const CString folder = QsDriveFolder(path[0]);
    if (folder.IsEmpty()) return CString();
    CString rest = path.Mid(2);
    rest.Replace(u'\\', u'/');
    if (rest.IsEmpty()) return folder;
    if (rest[0] != u'/') rest = CString(u"/") + rest;
    return folder.Compare(u"/") == 0 ? rest : folder + rest;
  }
  path.Replace(u'\\', u'/');
  return path;
}

CString QsModulePath(LPCWSTR nativePath) {
  CString path(nativePath);
  path.Replace(u'/', u'\\');
  return path;
}

namespace {

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Copies a lent source: exactly the size it was checked at, from its own
// descriptor. Empty on success, else why not; `error` is the last error then.
std::string CopyLent(const qs::file_loan::Lent& lent, QsAtomicFile& out, struct stat& copied, DWORD& error) {
  const uint64_t size = static_cast<uint64_t>(lent.checked.st_size);
  uint64_t count = 0;
  int readError = 0;
  if (!out.WriteRange(lent.fd, 0, size, count, &readError)) {
    error = readError != 0 ? (readError == EIO ? ERROR_READ_FAULT : ErrorFromErrno(readError)) : CopyErrorFrom(out.Error());
    return out.ErrorText();
  }
  error = ERROR_READ_FAULT;
  const std::string checked = std::to_string(size) + (size == 1 ? " byte" : " bytes");
  if (count < size) return "it shrank below the " + checked + " it had when checked";
  char more;
  const ssize_t n = ::pread(lent.fd, &more, 1, static_cast<off_t>(size));
  if (n < 0) return std::strerror(errno);
  if (n > 0) return "it grew past the " + checked + " it had when checked";
  struct stat now {};
  if (::fstat(lent.fd, &now) != 0) return std::strerror(errno);
  // The change time is not asked: it moves when the file loses a name, as a
  // file does that another is renamed over after the check.
  if (now.st_size != lent.checked.st_size || !SameTime(now.st_mtim, lent.checked.st_mtim)) {
    return "it changed after it was checked";
  }
  copied = now;
  error = ERROR_SUCCESS;
  return std::string();
}

}  // namespace

BOOL CopyFileW(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists) {
  if (IsEmpty(existingFile) || IsEmpty(newFile)) return Fail(ERROR_PATH_NOT_FOUND);
  const std::string source = Native(existingFile);
  const std::string destination = Native(newFile);
  if (source.empty() || destination.empty()) return Fail(ERROR_PATH_NOT_FOUND);

  // While a loan is open, only lent files are copied, from the descriptor
  // their lender checked.
  qs::file_loan::Lent lent;
  const bool loan = qs::file_loan::IsOpen();
  if (loan && !qs::file_loan::Find(source, lent)) return Fail(ERROR_ACCESS_DENIED);

  // Only a regular file is copied: a device would never end and a FIFO would
  // wait for a writer (O_NONBLOCK lets its open return at once).
  std::string why;
  // Lent by name: copied only while the name leads to the file checked.
  const bool byName = loan && lent.fd < 0;
  Descriptor in(!loan ? ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                : byName ? QsOpenAsChecked(source, lent.checked, why)
                         : -1);
  if (!loan && in.get() < 0) return Fail(ErrorFromErrno(errno));
  if (byName) {
    if (in.get() < 0) {
      qs::file_loan::NoteOutcome(source, why);
      return Fail(ERROR_READ_FAULT);
    }
    lent.fd = in.get();
  }
  struct stat st;
  if (loan) {
    st = lent.checked;
  } else if (::fstat(in.get(), &st) != 0) {
    return Fail(ErrorFromErrno(errno));
  }
  if (!S_ISREG(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (destination.back() == '/') return Fail(ERROR_PATH_NOT_FOUND);

  // The copy follows the umask like any new file, so nothing of the source's
  // mode is carried over; a replaced file keeps its own. A read-only
  // destination is refused and left as it was.
  QsAtomicFile out;
  if (!out.Open(destination.c_str(), failIfExists ? QsAtomicFile::failIfExists : QsAtomicFile::replaceExisting, 0666)) {
    if (loan) qs::file_loan::NoteOutcome(source, out.ErrorText());
    return Fail(CopyErrorFrom(out.Error()));
  }
  if (loan) {
    DWORD error = ERROR_SUCCESS;
    const std::string failure = CopyLent(lent, out, st, error);
    qs::file_loan::NoteOutcome(source, failure);
    if (!failure.empty()) return Fail(error);
  } else {
    // Copied within the kernel where it can be, else streamed in pieces: a
    // large picture never sits in memory whole.
    int readError = 0;
    if (!out.WriteFrom(in.get(), &readError)) {
      if (readError != 0) return Fail(readError == EIO ? ERROR_READ_FAULT : ErrorFromErrno(readError));
      return Fail(CopyErrorFrom(out.Error()));
    }
  }
  // What was written, for those who ask later whether this copy arrived.
  struct stat written {};
  const bool known = out.Status(written);
  if (!out.Commit(QsAtomicFile::noFlush)) {
    if (loan) qs::file_loan::NoteOutcome(source, out.ErrorText());
    return Fail(CopyErrorFrom(out.Error()));
  }
  if (known) QsNoteCompletedCopy(st, written);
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
  const std::string native = Native(path);
  if (native.empty() || ::stat(native.c_str(), &st) != 0) {
    SetLastError(native.empty() ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if ((st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}
