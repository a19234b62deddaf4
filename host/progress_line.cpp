#include "host/progress_line.h"

#include <unistd.h>

#include <cstdio>

ProgressLine::ProgressLine(std::string label, bool quiet)
    : m_label(std::move(label)), m_enabled(!quiet && isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() {
  // Back to the start of the line, and the line erased.
  if (m_shown) std::fputs("\r\x1B[K", stderr);
}

void ProgressLine::Show(size_t done, size_t total) {
  if (!m_enabled) return;
  std::fprintf(stderr, "\r%s %zu/%zu", m_label.c_str(), done, total);
  std::fflush(stderr);
  m_shown = true;
}
