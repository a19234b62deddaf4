// Reading the whole of a file the host was handed (a project document, a
// site structure): only a regular file, since a FIFO would wait for a writer
// (open it with O_NONBLOCK so the open returns at once) and a device might
// never end; and only up to a limit, also when the file grows while it is read.
#pragma once

#include <platform/platform.h>

#include <cstddef>
#include <vector>

enum class WholeFileRead {
  kRead,        // the bytes hold the file
  kFolder,      // a folder, not a file
  kNotRegular,  // a FIFO, a device or a socket
  kTooLarge,    // more than the limit
  kFailed,      // errno says why
};

// Reads the open file `fd` from its start into `bytes`, at most `limit` bytes.
WholeFileRead ReadWholeFile(int fd, size_t limit, std::vector<BYTE>& bytes);
