/*
 * Keeps the one open loan of the process: a table from native path to a file's descriptor and the
 * status it had when checked. The lender fills it through QsFileLoan, the copying side looks
 * entries up and notes outcomes through qs::file_loan, and the lender reads those back with
 * CopyFailure. One mutex guards both the table and the pointer to it.
 */
#include <platform/core/file_loan.h>

#include "platform/core/file_loan_books.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

// Keys are compared as plain strings, so a path must be looked up spelled exactly as it was lent.
struct QsFileLoan::Books {
  struct Entry {
    qs::file_loan::Lent lent;
    std::string failure;
  };
  std::unordered_map<std::string, Entry> entries;
};

namespace {

std::mutex g_mutex;
QsFileLoan::Books* g_open = nullptr;

}  // namespace

QsFileLoan::QsFileLoan() : m_books(std::make_unique<Books>()) {
  std::lock_guard<std::mutex> lock(g_mutex);
  assert(g_open == nullptr);
  g_open = m_books.get();
}

QsFileLoan::~QsFileLoan() {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Cleared under the lock before m_books is freed, so a later Find or NoteOutcome meets null, not
  // a dead table.
  if (g_open == m_books.get()) g_open = nullptr;
}

void QsFileLoan::Lend(const std::string& nativePath, int fd, const struct stat& checked) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Lending a path again replaces its entry and drops the failure noted for it. The descriptor is
  // stored as a number, neither duplicated nor closed here.
  m_books->entries[nativePath] = Books::Entry{{fd, checked}, std::string()};
}

void QsFileLoan::LendByName(const std::string& nativePath, const struct stat& checked) { Lend(nativePath, -1, checked); }

std::string QsFileLoan::CopyFailure(const std::string& nativePath) const {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto it = m_books->entries.find(nativePath);
  // Empty also for a path never lent or not yet copied, so it proves success only after a copy was
  // tried.
  return it == m_books->entries.end() ? std::string() : it->second.failure;
}

// Returns a descriptor the caller must close, or -1 with the reason in `why`. The status is taken
// from the opened descriptor, so renaming the path afterwards cannot alter what was compared.
int QsOpenAsChecked(const std::string& nativePath, const struct stat& checked, std::string& why) {
  // O_NONBLOCK: a FIFO put in its place must not hold the open.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  struct stat now {};
  if (::fstat(fd, &now) != 0) {
    why = std::strerror(errno);
  } else if (now.st_dev != checked.st_dev || now.st_ino != checked.st_ino || !S_ISREG(now.st_mode)) {
    // Device and inode identify the file; size and modification time, compared next, tell whether
    // that same file was altered.
    why = "it was replaced after it was checked";
  } else if (now.st_size != checked.st_size || now.st_mtim.tv_sec != checked.st_mtim.tv_sec ||
             now.st_mtim.tv_nsec != checked.st_mtim.tv_nsec) {
    why = "it changed after it was checked";
  } else {
    why.clear();
    return fd;
  }
  ::close(fd);
  return -1;
}

namespace qs::file_loan {

bool IsOpen() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_open != nullptr;
}

bool Find(const std::string& nativePath, Lent& lent) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_open == nullptr) return false;
  const auto it = g_open->entries.find(nativePath);
  if (it == g_open->entries.end()) return false;
  lent = it->second.lent;
  return true;
}

void NoteOutcome(const std::string& nativePath, const std::string& failure) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_open == nullptr) return;
  const auto it = g_open->entries.find(nativePath);
  if (it != g_open->entries.end()) it->second.failure = failure;
}

}  // namespace qs::file_loan
