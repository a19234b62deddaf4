#include "host/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// pread that retries on EINTR: the count read, 0 at the end, -1 with errno.
ssize_t ReadAt(int fd, void* into, size_t count, size_t offset) {
  for (;;) {
    const ssize_t n = pread(fd, into, count, static_cast<off_t>(offset));
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

WholeFileRead ReadWholeFile(int fd, size_t limit, std::vector<BYTE>& bytes) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return WholeFileRead::kFailed;
  if (S_ISDIR(st.st_mode)) return WholeFileRead::kFolder;
  if (!S_ISREG(st.st_mode)) return WholeFileRead::kNotRegular;
  if (static_cast<size_t>(st.st_size) > limit) return WholeFileRead::kTooLarge;
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (have >= limit) {
        // At the limit: the file must end here.
        BYTE more;
        const ssize_t n = ReadAt(fd, &more, 1, have);
        if (n < 0) return WholeFileRead::kFailed;
        if (n > 0) return WholeFileRead::kTooLarge;
        break;
      }
      // It has grown since it was measured; read on, up to the limit.
      bytes.resize(std::min(limit, std::max<size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t n = ReadAt(fd, bytes.data() + have, bytes.size() - have, have);
    if (n < 0) return WholeFileRead::kFailed;
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  bytes.resize(have);
  return WholeFileRead::kRead;
}
