/*
 * Opens a named file or takes a lent descriptor, judges it once in Check(), then serves reads
 * within the size recorded there. Check() fills m_checked and, through Fail(), the problem that
 * ok() tests; ReadAll(), ReadHead(), Open() and StatusNow() ask ok() first, so a refused file goes
 * no further. Reads pass through ReadAt() with explicit offsets, which leaves the descriptor's own
 * offset alone. An m_fd of -1 means nothing to close, and m_owned tells whether closing is this
 * object's duty.
 */
#include "host/named_file.h"

#include <platform/core/file_loan.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

ssize_t SystemReadAt(int fd, void* into, size_t count, off_t offset) { return pread(fd, into, count, offset); }

std::atomic<NamedFile::ReadAtFn> g_readAt{&SystemReadAt};

// pread that retries on EINTR: the count read, 0 at the end, -1 with errno.
ssize_t ReadAt(int fd, void* into, size_t count, uint64_t offset) {
  for (;;) {
    const ssize_t n = g_readAt.load()(fd, into, count, static_cast<off_t>(offset));
    if (n >= 0 || errno != EINTR) return n;
  }
}

std::string Bytes(uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// "512 MiB" for a limit that is a whole number of MiB, else its bytes.
std::string Limit(uint64_t n) {
  // The lower bound sends 0 on to the next test, as "0 MiB". 1 << 30 gives "1 GiB", while 3 << 29
  // is no whole number of GiB and gives "1536 MiB".
  if (n >= (1u << 30) && n % (1u << 30) == 0) return std::to_string(n >> 30) + " GiB";
  if (n % (1u << 20) == 0) return std::to_string(n >> 20) + " MiB";
  return Bytes(n);
}

const char* Article(const char* noun) { return std::strchr("aeiou", noun[0]) != nullptr ? "an" : "a"; }

const char* TypeOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

uint64_t FileLimit(FileKind kind) {
  switch (kind) {
    case FileKind::kDocument: return 512ull << 20;
    case FileKind::kSiteStructure: return 64ull << 20;
    case FileKind::kScript: return 16ull << 20;
    case FileKind::kPicture: return 1ull << 30;
  }
  // Reached by a value outside the enumerators: with a limit of 0, Check() refuses any file that
  // is not empty.
  return 0;
}

const char* FileNoun(FileKind kind) {
  switch (kind) {
    case FileKind::kDocument: return "project document";
    case FileKind::kSiteStructure: return "site structure";
    case FileKind::kScript: return "edit script";
    case FileKind::kPicture: return "picture";
  }
  return "file";
}

void NamedFile::SetReadAtForTesting(ReadAtFn readAt) { g_readAt = readAt != nullptr ? readAt : &SystemReadAt; }

NamedFile::NamedFile(const std::string& path, FileKind kind) : m_path(path), m_kind(kind) {
  // An empty path skips open(), so errno would be stale and ENOENT is given instead. O_CLOEXEC
  // keeps the descriptor out of programs started by exec, and O_NOCTTY keeps a terminal from
  // becoming the controlling one.
  m_fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (m_fd < 0) {
    Fail(kCannotOpen, path.empty() ? ENOENT : errno);
    return;
  }
  Check();
}

// With m_owned false, Close() merely forgets the descriptor and Park() does nothing.
NamedFile::NamedFile(int borrowedFd, const std::string& path, FileKind kind)
    : m_path(path), m_kind(kind), m_fd(borrowedFd), m_owned(false) {
  Check();
}

NamedFile::~NamedFile() { Close(); }

// The exchange leaves -1 in the source, so one descriptor is never closed by both objects.
// m_checked travels along because Size() and the parked identity test depend on it.
NamedFile::NamedFile(NamedFile&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_kind(other.m_kind),
      m_fd(std::exchange(other.m_fd, -1)),
      m_owned(other.m_owned),
      m_parked(other.m_parked),
      m_checked(other.m_checked),
      m_problem(other.m_problem),
      m_error(other.m_error) {}

NamedFile& NamedFile::operator=(NamedFile&& other) noexcept {
  // Without this test a self-move would close the descriptor and then carry on with -1.
  if (this != &other) {
    Close();
    m_path = std::move(other.m_path);
    m_kind = other.m_kind;
    m_fd = std::exchange(other.m_fd, -1);
    m_owned = other.m_owned;
    m_parked = other.m_parked;
    m_checked = other.m_checked;
    m_problem = other.m_problem;
    m_error = other.m_error;
  }
  return *this;
}

void NamedFile::Close() {
  if (m_fd >= 0 && m_owned) close(m_fd);
  m_fd = -1;
}

// Parking a refused file does no harm: Open() looks at the problem before it looks at m_parked.
void NamedFile::Park() {
  if (!m_owned || m_parked) return;
  Close();
  m_parked = true;
}

// An unparked file lends its descriptor, so the Use must not outlive this object or a later
// Park(). A parked one hands over a fresh descriptor that the Use closes itself.
NamedFile::Use NamedFile::Open() const {
  if (!ok()) return Use(-1, false, Why());
  if (!m_parked) return Use(m_fd, false, std::string());
  std::string why;
  const int fd = QsOpenAsChecked(m_path, m_checked, why);
  return Use(fd, true, why);
}

bool NamedFile::StatusNow(struct stat& now) const {
  if (!ok()) return false;
  if (!m_parked) return fstat(m_fd, &now) == 0;
  // Device and inode show that it is the same file, not that it is unchanged: one grown in place
  // from 7 to 8 bytes still gives true, with st_size 8 in `now`. Callers that care compare it with
  // Checked().
  return stat(m_path.c_str(), &now) == 0 && now.st_dev == m_checked.st_dev && now.st_ino == m_checked.st_ino;
}

NamedFile::Use::Use(Use&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_owned(other.m_owned), m_why(std::move(other.m_why)) {}

NamedFile::Use::~Use() {
  if (m_fd >= 0 && m_owned) close(m_fd);
}

// Keeps the first problem, and returns false so that a reader can record the failure and leave in
// one statement.
bool NamedFile::Fail(Problem problem, int error) {
  if (m_problem == kNone) {
    m_problem = problem;
    m_error = error;
  }
  return false;
}

// The status comes first, since Why() takes the type and size from it. Folders are sorted out
// before the general test to get their own message, and nothing is read until type and size have
// passed.
void NamedFile::Check() {
  if (fstat(m_fd, &m_checked) != 0) {
    Fail(kCannotOpen, errno);
    return;
  }
  if (S_ISDIR(m_checked.st_mode)) {
    Fail(kFolder);
    return;
  }
  if (!S_ISREG(m_checked.st_mode)) {
    Fail(kNotRegular);
    return;
  }
  // The limit itself is allowed: a script of 16777216 bytes passes, one of 16777217 does not.
  if (m_checked.st_size < 0 || Size() > FileLimit(m_kind)) {
    Fail(kTooLarge);
    return;
  }
  // Some files state a size their content does not keep to (a growing log,
  // or files of /proc that state none): past the size must be the end.
  const ssize_t n = ReadPastSize();
  if (n < 0) {
    Fail(kReadFailed, errno);
  } else if (n > 0) {
    Fail(kMoreThanSize);
  }
}

// Any positive count means there is more: a file checked at 5 bytes and grown to 8 gives 3 here.
ssize_t NamedFile::ReadPastSize() const {
  // A few bytes rather than one: some files (/proc/self/pagemap) are read
  // only in whole entries of eight.
  BYTE more[8];
  return ReadAt(m_fd, more, sizeof more, Size());
}

bool NamedFile::ReadAll(std::vector<BYTE>& bytes) {
  if (!ok()) return false;
  // Check() has held the size to the kind's limit, which bounds this allocation.
  bytes.resize(static_cast<size_t>(Size()));
  size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t n = ReadAt(m_fd, bytes.data() + have, bytes.size() - have, have);
    if (n < 0) return Fail(kReadFailed, errno);
    if (n == 0) {
      // Drops the zeros resize() put after the bytes really read.
      bytes.resize(have);
      return Fail(kShrank);
    }
    have += static_cast<size_t>(n);
  }
  // The loop stops at the checked size and cannot notice growth since the check, so the end is
  // probed again. For an empty file this is the only read.
  const ssize_t n = ReadPastSize();
  if (n < 0) return Fail(kReadFailed, errno);
  if (n > 0) return Fail(kMoreThanSize);
  return true;
}

ssize_t NamedFile::ReadHead(void* into, size_t size) {
  if (!ok()) return -1;
  const size_t want = static_cast<size_t>(std::min<uint64_t>(size, Size()));
  size_t have = 0;
  while (have < want) {
    const ssize_t n = ReadAt(m_fd, static_cast<char*>(into) + have, want - have, have);
    if (n < 0) {
      Fail(kReadFailed, errno);
      return -1;
    }
    // Unlike ReadAll(), an early end is no failure here: the caller sees it as a smaller count and
    // ok() still holds.
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(have);
}

// Most answers lack a subject, so that a file's name can go before them; a failed open gives the
// bare system message.
std::string NamedFile::Why() const {
  const char* noun = FileNoun(m_kind);
  switch (m_problem) {
    case kNone: return std::string();
    case kCannotOpen: return std::strerror(m_error);
    case kFolder: return std::string("is a folder, not ") + Article(noun) + " " + noun;
    case kNotRegular: return std::string("is ") + TypeOf(m_checked.st_mode) + ", not a regular file";
    case kTooLarge:
      return std::string("is too large for ") + Article(noun) + " " + noun + " (" + Bytes(Size()) + "; at most " +
             Limit(FileLimit(m_kind)) + ")";
    case kMoreThanSize:
      return "holds more than the " + Bytes(Size()) + " its size says (it grows while it is read, or never ends)";
    case kShrank: return "shrank while it was read (it had " + Bytes(Size()) + " when opened)";
    case kReadFailed: return std::string("cannot be read: ") + std::strerror(m_error);
  }
  return std::string();
}
