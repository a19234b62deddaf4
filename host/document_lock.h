// One writer at a time per project document. A command that changes a
// document locks it (an advisory flock on the document file itself) before
// reading it and keeps the lock until the new document has been renamed into
// place, so two commands never both read the old state and one of their
// changes lost. Readers need no lock: a rename shows them the old document or
// the new one.
//
// Since a save replaces the file, a waiter that gets the lock checks that the
// path still names the file it locked, and otherwise locks the new one.
// Waiting is announced on stderr after a second and given up after a timeout
// (30 seconds, or QSHOST_LOCK_TIMEOUT seconds).
#pragma once

#include <string>

class DocumentLock {
 public:
  // Locks the document at `path` (a symbolic link's target), which must exist.
  // Throws CommandError: status 2 when it cannot be opened, 1 on the timeout.
  explicit DocumentLock(const std::string& path);
  ~DocumentLock();
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

  // The locked document, open for reading.
  int Descriptor() const { return m_fd; }

 private:
  int m_fd = -1;
};

// The timeout in seconds: QSHOST_LOCK_TIMEOUT when it holds a number >= 0, else 30.
double LockTimeoutSeconds();
