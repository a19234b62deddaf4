// A file replaced whole or not at all: every writer of the system (documents,
// pages, pictures, copies) goes through this one.
//
// The new content goes to an unnamed temporary file in the target's folder
// (O_TMPFILE), which is linked into place only once complete, so a reader, a
// crash or a kill sees the old file or the new one and leaves nothing behind.
// Where the folder's file system has no unnamed files, the temporary carries a
// name with the writer's process id and stays locked while the writer lives;
// the first write into a folder removes such files of dead processes.
//
// - A symbolic link stays a link: the file it points to is written.
// - A target that is not a regular file, or that its user may not write (its
//   permissions say so, as the read-only attribute does elsewhere), is refused
//   (EISDIR, EINVAL or EACCES) and left as it was.
// - A replaced file keeps its permissions; a new one gets `newFileMode` less the umask.
// - Going over the file-size limit is the error EFBIG ("file too large"), not
//   the death of the process: SIGXFSZ is ignored unless someone handles it.
//
// Not thread-safe per object; distinct objects may be used on distinct threads.
#pragma once

#include <platform/core/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

struct stat;

class QS_API QsAtomicFile {
 public:
  enum Existing { replaceExisting, failIfExists };
  enum Flush { flushToDisk, noFlush };

  QsAtomicFile() = default;
  // Discards what was written unless Commit succeeded.
  ~QsAtomicFile();
  QsAtomicFile(const QsAtomicFile&) = delete;
  QsAtomicFile& operator=(const QsAtomicFile&) = delete;

  // Starts a new content for `nativePath`. False with Error() set when the
  // target is refused or no temporary file can be made beside it.
  // REQUIRES: not open.
  bool Open(const char* nativePath, Existing existing = replaceExisting, unsigned newFileMode = 0666);
  // Appends bytes. After a failure every later call fails too.
  bool Write(const void* data, size_t size);
  // Appends what the open file `source` holds from its position to its end,
  // copied within the kernel where it can be. When reading `source` fails,
  // `sourceError` (if given) receives that errno, else 0; either way a failure
  // is Error() too.
  bool WriteFrom(int source, int* sourceError = nullptr);
  // Appends at most `size` bytes of the open file `source` from `offset`,
  // without moving its position (so several copies may share one
  // descriptor); `copied` receives the count, fewer only when the source
  // ends sooner. Failures as for WriteFrom.
  bool WriteRange(int source, uint64_t offset, uint64_t size, uint64_t& copied, int* sourceError = nullptr);
  // Puts the content in place; with flushToDisk it reaches the disk first and
  // the folder's entry after. With failIfExists, an existing target is EEXIST.
  bool Commit(Flush flush = flushToDisk);
  // Drops the content; the target stays as it was.
  void Discard();

  bool IsOpen() const { return m_fd >= 0; }
  // The file as written so far (fstat); false with errno when it cannot be told.
  bool Status(struct stat& st) const;
  // The errno of the first failure, 0 when none.
  int Error() const { return m_error; }
  // That failure in words: "file too large", "not a regular file", "Permission denied", ...
  std::string ErrorText() const;
  // The file that is written: the target with symbolic links followed.
  const std::string& Target() const { return m_target; }

  // Tests reach the fallback for file systems without unnamed files with this.
  static void UseNamedTemporariesForTesting(bool named);

 private:
  bool Fail(int error);
  bool Link();

  int m_fd = -1;
  int m_folderFd = -1;
  int m_error = 0;
  bool m_readOnly = false;
  bool m_notRegular = false;
  bool m_unnamed = false;
  bool m_committed = false;
  bool m_targetExisted = false;  // when Open looked
  Existing m_existing = replaceExisting;
  std::string m_target;     // with links followed
  std::string m_base;       // its name within the folder
  std::string m_temporary;  // the temporary's name within the folder, when it has one
};

// Writes a whole file at once; 0 on success, else the errno (EFBIG, EACCES, ...).
// `errorText`, when given, receives the failure in words.
QS_API int QsWriteWholeFile(const char* nativePath, const void* data, size_t size,
                            QsAtomicFile::Flush flush = QsAtomicFile::flushToDisk, unsigned newFileMode = 0666,
                            std::string* errorText = nullptr);
