// Source files lent to CopyFileW. A caller that has opened and checked the
// files other code is about to copy (the host, before the module copies a
// site's pictures) lends their open descriptors here, each with the status it
// checked. While a loan is open, CopyFileW
// - copies a lent path from its descriptor and never opens the name, so a
//   file put in its place after the check is not the one copied;
// - copies exactly the size checked: a source that holds more (it grows, or
//   never ends), ends sooner, or has changed since the check (its size or
//   modification time) is not copied (ERROR_READ_FAULT), and no
//   destination is touched;
// - refuses (ERROR_ACCESS_DENIED) every path that was not lent.
// Without a loan CopyFileW opens its source by name, as always.
//
// A lender that holds more files than the process may keep open lends the
// rest by name: CopyFileW then opens the name itself and copies it only when
// it still leads to the file that was checked (the same device and inode),
// unchanged since (its size and modification time); any other file in its
// place is not copied (ERROR_READ_FAULT) and no destination is touched.
//
// One loan at a time per process; the descriptors stay the lender's, who
// keeps them open until the loan ends.
#pragma once

#include <platform/core/types.h>

#include <memory>
#include <string>

struct stat;

class QS_API QsFileLoan {
 public:
  // REQUIRES: no other loan is open.
  QsFileLoan();
  ~QsFileLoan();
  QsFileLoan(const QsFileLoan&) = delete;
  QsFileLoan& operator=(const QsFileLoan&) = delete;

  // Lends `fd`, open for reading, for the native path `nativePath` (as
  // CopyFileW turns its source into one), checked with the status `checked`.
  void Lend(const std::string& nativePath, int fd, const struct stat& checked);
  // Lends `nativePath`, checked with the status `checked` and since closed.
  void LendByName(const std::string& nativePath, const struct stat& checked);
  // Why the last copy from `nativePath` failed, in words ("it grew past the
  // 120 bytes it had when checked", "file too large", ...); empty when it
  // succeeded, was not tried, or the path was not lent.
  std::string CopyFailure(const std::string& nativePath) const;

  struct Books;

 private:
  std::unique_ptr<Books> m_books;
};

// Opens again, for reading, a file checked earlier with the status `checked`:
// its new descriptor (the caller's to close) when `nativePath` still leads to
// that file, unchanged; else -1 and why not in `why` ("it was replaced after
// it was checked", "it changed after it was checked", or the system's words).
QS_API int QsOpenAsChecked(const std::string& nativePath, const struct stat& checked, std::string& why);
