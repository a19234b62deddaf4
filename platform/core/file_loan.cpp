#include <platform/core/file_loan.h>

#include "platform/core/file_loan_books.h"

#include <cassert>
#include <mutex>
#include <unordered_map>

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
  if (g_open == m_books.get()) g_open = nullptr;
}

void QsFileLoan::Lend(const std::string& nativePath, int fd, const struct stat& checked) {
  std::lock_guard<std::mutex> lock(g_mutex);
  m_books->entries[nativePath] = Books::Entry{{fd, checked}, std::string()};
}

std::string QsFileLoan::CopyFailure(const std::string& nativePath) const {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto it = m_books->entries.find(nativePath);
  return it == m_books->entries.end() ? std::string() : it->second.failure;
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
