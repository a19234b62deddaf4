// The one reader of every file qshost is handed by name: project documents,
// site structures, edit scripts and the pictures a publication checks and
// copies. The name is opened once; the open file is checked (a regular file,
// since a FIFO would wait for a writer and a device might never end, holding
// no more than the size it states, which is within its kind's limit); and
// everything after, reading, looking at a signature, copying, uses that same
// descriptor. The name is never opened again, so a file put in its place
// after the check is never the one read. Reads stop at the size checked: a
// file that has grown past it, or shrunk below it, is refused.
//
// A holder of more files than the process may keep open (a publication's
// pictures) parks some after their check: the descriptor is closed, and each
// later use opens the name again and goes on only when it still leads to the
// file checked, unchanged (<platform/core/file_loan.h>, QsOpenAsChecked).
#pragma once

#include <platform/platform.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class FileKind { kDocument, kSiteStructure, kScript, kPicture };

// The most a file of the kind may hold, in bytes: 512 MiB for a project
// document, 64 MiB for a site structure, 16 MiB for an edit script, 1 GiB for a
// picture.
uint64_t FileLimit(FileKind kind);
// "project document", "site structure", "edit script", "picture".
const char* FileNoun(FileKind kind);

class NamedFile {
 public:
  enum Problem {
    kNone,
    kCannotOpen,   // error() says why
    kFolder,
    kNotRegular,   // a FIFO, a device or a socket
    kTooLarge,     // its size is over the kind's limit
    kMoreThanSize, // it holds more than its size says: it grows, or never ends
    kShrank,       // it ended before the size it had when checked
    kReadFailed,   // error() says why
  };

  // Opens `path` (O_NONBLOCK, so that a FIFO cannot hold the open) and checks it.
  NamedFile(const std::string& path, FileKind kind);
  // Checks a file the caller opened by `path` (a locked document) and keeps
  // it open; the descriptor stays the caller's.
  NamedFile(int borrowedFd, const std::string& path, FileKind kind);
  ~NamedFile();
  NamedFile(NamedFile&& other) noexcept;
  NamedFile& operator=(NamedFile&& other) noexcept;
  NamedFile(const NamedFile&) = delete;
  NamedFile& operator=(const NamedFile&) = delete;

  bool ok() const { return m_problem == kNone; }
  Problem problem() const { return m_problem; }
  int error() const { return m_error; }
  // What is wrong, in words, e.g. "is a folder, not an edit script".
  std::string Why() const;
  const std::string& Path() const { return m_path; }

  // REQUIRES for the rest: ok() held after the check.
  // REQUIRES: not Parked().
  int Descriptor() const {
    assert(!m_parked);
    return m_fd;
  }
  // The file as it was checked.
  const struct stat& Checked() const { return m_checked; }
  uint64_t Size() const { return static_cast<uint64_t>(m_checked.st_size); }

  // The whole file, exactly the size checked. False with problem() set when
  // it has grown, shrunk or cannot be read.
  bool ReadAll(std::vector<BYTE>& bytes);
  // Up to `size` bytes from the start, never past the size checked; the
  // count read, or -1 with error() set.
  ssize_t ReadHead(void* into, size_t size);

  // Closes the descriptor once the file is checked (one the caller lent
  // stays open); Open() opens a file that passed its check again for each use.
  void Park();
  bool Parked() const { return m_parked; }

  // The file as it was checked, open for one use: its own descriptor, or,
  // when parked, its name opened again as long as that leads to the file
  // checked, unchanged since.
  class Use {
   public:
    Use(Use&& other) noexcept;
    Use& operator=(Use&&) = delete;
    ~Use();
    bool ok() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // Why it could not be opened, e.g. "it was replaced after it was checked".
    const std::string& Why() const { return m_why; }

   private:
    friend class NamedFile;
    Use(int fd, bool owned, std::string why) : m_fd(fd), m_owned(owned), m_why(std::move(why)) {}
    int m_fd;
    bool m_owned;
    std::string m_why;
  };
  Use Open() const;
  // The file's status now, without opening a parked one again: false when
  // it cannot be had, or a parked file's name leads to another file now.
  bool StatusNow(struct stat& now) const;

  // Tests stand in for pread here, to show a file whose content never ends.
  using ReadAtFn = ssize_t (*)(int fd, void* into, size_t count, off_t offset);
  static void SetReadAtForTesting(ReadAtFn readAt);

 private:
  void Check();
  // Reads a little from the size checked on: 0 at the end, -1 with errno.
  ssize_t ReadPastSize() const;
  bool Fail(Problem problem, int error = 0);
  void Close();

  std::string m_path;
  FileKind m_kind;
  int m_fd = -1;
  bool m_owned = true;
  bool m_parked = false;
  struct stat m_checked {};
  Problem m_problem = kNone;
  int m_error = 0;
};
