/*
 * Takes an exclusive flock by polling. Each round opens the path afresh, tries the lock without
 * blocking and compares the locked file with the one the path names at that moment. A round ends
 * in a held descriptor, an immediate retry, a short sleep or a thrown CommandError. Descriptors
 * that do not win are closed; the winning one stays in m_fd until the destructor closes it.
 */
#include "host/document_lock.h"

#include "host/command.h"
#include "host/messages.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr double kDefaultTimeoutSeconds = 30;
constexpr auto kAnnounceAfter = std::chrono::seconds(1);
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Inode numbers are unique only within one device, so both are compared.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

double LockTimeoutSeconds() {
  const char* text = std::getenv("QSHOST_LOCK_TIMEOUT");
  if (text == nullptr || *text == 0) return kDefaultTimeoutSeconds;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  // Trailing text, negative numbers, NaN and values from 1e6 up give the default: "0.5" is half a
  // second, "5s" is 30 seconds.
  return *end == 0 && seconds >= 0 && seconds < 1e6 ? seconds : kDefaultTimeoutSeconds;
}

DocumentLock::DocumentLock(const std::string& path) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto timeout = std::chrono::duration<double>(LockTimeoutSeconds());
  bool announced = false;
  for (;;) {
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, and with it the
    // lock.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw CommandError{kExitUsage, std::strerror(errno), path};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat locked {}, named {};
      if (fstat(fd, &locked) == 0 && stat(path.c_str(), &named) == 0 && SameFile(locked, named)) {
        m_fd = fd;
        return;
      }
      // Replaced by the writer before us: lock what the path names now.
      close(fd);
      continue;
    }
    // Saved first, because close may overwrite errno.
    const int error = errno;
    close(fd);
    if (error != EWOULDBLOCK && error != EINTR) {
      throw CommandError{kExitFailure, std::string("cannot lock the document: ") + std::strerror(error), path};
    }
    const auto waited = Clock::now() - start;
    // Tested after a failed try, so a timeout of 0 still tries once.
    if (waited >= timeout) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", timeout.count());
      throw CommandError{kExitFailure,
                         std::string("still being changed by another program after ") + seconds +
                             " seconds; nothing was changed (QSHOST_LOCK_TIMEOUT sets how long to wait)",
                         path};
    }
    if (!announced && waited >= kAnnounceAfter) {
      ReportError(path, "waiting for another program to finish changing it...");
      announced = true;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

DocumentLock::~DocumentLock() {
  if (m_fd >= 0) close(m_fd);
}
