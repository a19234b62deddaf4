// What CopyFileW asks of the open file loan (<platform/core/file_loan.h>).
#pragma once

#include <sys/stat.h>

#include <string>

namespace qs::file_loan {

struct Lent {
  int fd = -1;  // -1: lent by name
  struct stat checked {};
};

// Whether a loan is open.
bool IsOpen();
// The file lent for `nativePath`; false when the path was not lent.
bool Find(const std::string& nativePath, Lent& lent);
// Keeps why the copy from a lent path failed; an empty text says it succeeded.
void NoteOutcome(const std::string& nativePath, const std::string& failure);

}  // namespace qs::file_loan
