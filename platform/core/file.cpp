// CFile over a POSIX file descriptor. Names come in the module's path form
// and are converted to native paths here; failures become CFileException
// with a cause that matches what the class library reports on its system.
#include <platform/core/file.h>

#include <platform/core/fileops.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Several system errors share one cause, so callers that need the exact one read m_lOsError.
// Whatever is not listed becomes genericException.
int CauseFromErrno(int err) {
  switch (err) {
    case ENOENT: return CFileException::fileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return CFileException::badPath;
    case EMFILE: case ENFILE: return CFileException::tooManyOpenFiles;
    // EBADF belongs here because writing to a descriptor opened for reading reports it; a closed
    // CFile is caught earlier by the m_fd checks.
    case EACCES: case EPERM: case EROFS: case EISDIR: case EBADF: case ETXTBSY: return CFileException::accessDenied;
    case EBUSY: return CFileException::sharingViolation;
    case ENOSPC: case EDQUOT: case EFBIG: return CFileException::diskFull;
    case EIO: return CFileException::hardIO;
    case EINVAL: case ESPIPE: return CFileException::badSeek;
    default: return CFileException::genericException;
  }
}

}  // namespace

CFile::CFile() = default;

CFile::CFile(LPCWSTR fileName, UINT openFlags) {
  CFileException error;
  // The local error dies with this constructor, so a heap copy is thrown, which the catcher can
  // delete like any other.
  if (!Open(fileName, openFlags, &error)) throw new CFileException(error);
}

CFile::~CFile() {
  if (m_fd >= 0) ::close(m_fd);  // no exceptions out of a destructor
}

// Reports failure by FALSE and, if given, the error object, where the constructor throws. A file
// already open is closed first, even if the new one then fails to open.
BOOL CFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error) {
  if (m_fd >= 0) Abort();
  auto fail = [&](int cause, int osError) {
    if (error != nullptr) {
      error->m_cause = cause;
      error->m_lOsError = osError;
      error->m_strFileName = fileName;
    }
    return FALSE;
  };
  if (fileName == nullptr || *fileName == 0) return fail(CFileException::badPath, ENOENT);
  // Keeps the descriptor from leaking into programs started through exec.
  int flags = O_CLOEXEC;
  // The low two bits hold one access mode, not separate flags, so a value that matches none of the
  // three is refused.
  switch (openFlags & 3u) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: return fail(CFileException::genericException, EINVAL);
  }
  // modeNoTruncate matters only together with modeCreate. Without modeCreate a missing file is an
  // error and an existing one keeps its content.
  if (openFlags & modeCreate) flags |= O_CREAT | ((openFlags & modeNoTruncate) ? 0 : O_TRUNC);
  const std::string path = QsNativePath(fileName).ToUtf8();
  int fd;
  // A signal can interrupt the open before it has done anything, so it is tried again.
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fail(CauseFromErrno(errno), errno);
  // A folder opens for reading here, but is no file to the callers.
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail(CFileException::accessDenied, EISDIR);
  }
  // Until here a failure closes the descriptor locally. From here the object owns it, so a failed
  // Open never leaves a half-open file.
  m_fd = fd;
  m_strFileName = fileName;
  return TRUE;
}

// One read() may deliver less than asked before the end is reached, so the loop goes on until
// count is met or read() returns 0. A short result therefore means the end of the file, not an
// error. A count of 0 is accepted even with a null buffer.
UINT CFile::Read(void* buffer, UINT count) {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  if (count == 0) return 0;
  if (buffer == nullptr) AfxThrowInvalidArgException();
  BYTE* out = static_cast<BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    const ssize_t n = ::read(m_fd, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      AfxThrowFileException(CauseFromErrno(errno), errno, m_strFileName);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  if (count == 0) return;
  if (buffer == nullptr) AfxThrowInvalidArgException();
  const BYTE* in = static_cast<const BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    // Continues behind the part already accepted. If a later round fails, the earlier bytes stay
    // in the file and the exception does not say how many there were.
    const ssize_t n = ::write(m_fd, in + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      AfxThrowFileException(CauseFromErrno(errno), errno, m_strFileName);
    }
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  int whence;
  switch (from) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    default: AfxThrowInvalidArgException();
  }
  // The result is measured from the start of the file whatever the origin. A target before the
  // start fails, while one behind the end is allowed.
  const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
  if (at < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(at);
}

ULONGLONG CFile::GetLength() const {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  struct stat st;
  if (::fstat(m_fd, &st) != 0) AfxThrowFileException(CauseFromErrno(errno), errno, m_strFileName);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  // Leaves the file position where it was, even if the file now ends before it. Growing fills with
  // zeros.
  if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
    AfxThrowFileException(CauseFromErrno(errno), errno, m_strFileName);
}

ULONGLONG CFile::GetPosition() const {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  // A move by 0 from the current place changes nothing and returns the position.
  const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
  if (at < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(at);
}

void CFile::Flush() {
  if (m_fd < 0) return;
  // Some descriptors, such as those of pipes, cannot be synced and give EINVAL; that is not
  // treated as lost data.
  if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
    AfxThrowFileException(CauseFromErrno(errno), errno, m_strFileName);
}

void CFile::Close() {
  if (m_fd < 0) return;
  const int fd = m_fd;
  // Cleared before the close, so that an exception from here cannot lead the destructor to close
  // the same number again.
  m_fd = -1;
  // The kernel may report a failed delayed write only here.
  if (::close(fd) != 0 && errno != EINTR) {
    // Saved first, since the string work below could change errno. The name is copied because the
    // member is emptied before the throw needs it.
    const int err = errno;
    const CString name = m_strFileName;
    m_strFileName.Empty();
    AfxThrowFileException(CauseFromErrno(err), err, name);
  }
  m_strFileName.Empty();
}

// Closes like Close() but ignores errors, and does nothing harmful on a closed file.
void CFile::Abort() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_strFileName.Empty();
}

CString CFile::GetFileName() const {
  const CString& path = m_strFileName;
  // Stays -1 when there is no separator, so Mid(0) returns the whole name. In "\tmp\a.bin" the
  // last one is at 4 and the name starts at 5.
  int cut = -1;
  for (int i = 0; i < path.GetLength(); ++i)
    if (path[i] == u'\\' || path[i] == u'/') cut = i;
  return path.Mid(cut + 1);
}
